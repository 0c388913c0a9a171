// Stand-ins for the resource table, the component stream reader and the
// icon group reader until their real implementations are merged; this file
// goes when they come. The stream reader knows one stream only, the main
// window's layout, marked by kStandInLayoutBytes; any other bytes are a
// damaged stream.

#include <algorithm>
#include <cctype>
#include <vector>

#include "components/component_stream.h"
#include "components/icon_group.h"
#include "components/resources.h"
#include "components/stand_in_layout.h"

namespace {

// A copy of the registered entries; their names and data still view the caller's table.
std::vector<ResourceEntry> registered;

// Names of different lengths differ; otherwise each byte pair is compared after std::toupper, so
// letter case is ignored.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// One builder per value type of the stream; Int stores an int32_t, the type IntegerValue accepts.
StreamProperty Int(const char* name, int value) { return {name, std::int32_t{value}}; }
StreamProperty Str(const char* name, const char* value) { return {name, std::string(value)}; }
StreamProperty Bool(const char* name, bool value) { return {name, value}; }
StreamProperty Ident(const char* name, const char* value) { return {name, StreamIdent{value}}; }

// The main window's layout: the form with a label, two edits and a button, the edits and the
// button in tab order 0 to 2, and the button's OnClick bound by name to Button1Click.
StreamComponent MainWindowLayout() {
  return {"TForm1", "Form1",
          {Int("Left", 275), Int("Height", 240), Int("Top", 250), Int("Width", 456),
           Str("Caption", "Объем куба"), Int("ClientHeight", 240), Int("ClientWidth", 456),
           Str("LibVersion", "0.9.30.4")},
          {{"TLabel", "Label1",
            {Int("Left", 11), Int("Height", 31), Int("Top", 32), Int("Width", 234),
             Str("Caption", "Введите строну куба, см"), Int("Font.Height", -21), Bool("ParentColor", false),
             Bool("ParentFont", false)},
            {}},
           {"TEdit", "Edit1",
            {Int("Left", 253), Int("Height", 38), Int("Top", 32), Int("Width", 85), Int("Font.Height", -21),
             Bool("ParentFont", false), Int("TabOrder", 0)},
            {}},
           {"TButton", "Button1",
            {Int("Left", 74), Int("Height", 42), Int("Top", 88), Int("Width", 311),
             Str("Caption", "Вычислить объем куба, см3"), Int("Font.Height", -21),
             Ident("OnClick", "Button1Click"), Bool("ParentFont", false), Int("TabOrder", 1)},
            {}},
           {"TEdit", "Edit2",
            {Int("Left", 184), Int("Height", 38), Int("Top", 144), Int("Width", 102), Int("Font.Height", -21),
             Bool("ParentFont", false), Int("TabOrder", 2)},
            {}}}};
}

}  // namespace

// Each call replaces whatever an earlier call registered.
void RegisterResources(std::span<const ResourceEntry> table) { registered.assign(table.begin(), table.end()); }

// The first entry of the type with a matching name wins, so a later duplicate is never found.
std::optional<std::span<const std::uint8_t>> FindResource(ResourceType type, std::string_view name) {
  for (const ResourceEntry& entry : registered) {
    if (entry.type == type && SameName(entry.name, name)) return entry.data;
  }
  return std::nullopt;
}

// Only bytes equal in length and content to kStandInLayoutBytes are accepted; a longer, shorter or
// different buffer throws.
StreamComponent ReadComponentStream(std::span<const std::uint8_t> bytes) {
  if (std::equal(bytes.begin(), bytes.end(), kStandInLayoutBytes.begin(), kStandInLayoutBytes.end())) {
    return MainWindowLayout();
  }
  throw EReadError("Invalid stream format");
}

// Throws EReadError for every input.
std::vector<IconImage> ReadIconGroup(std::span<const std::uint8_t>) {
  throw EReadError("Invalid icon group");
}

// Always answers 0, the first image, without reading its arguments.
std::size_t ChooseIconImage(std::span<const IconImage>, int, int, int) { return 0; }
