#include "components/form.h"

#include <vector>

#include "components/form_reader.h"
#include "components/resources.h"

namespace {

// The version of the library that wrote the layouts it reads.
constexpr const char* kLibVersion = "0.9.30.4";

}  // namespace

const TFormClass& TForm::StaticClass() {
  static const TFormClass formClass{"TForm", nullptr, {}, {}};
  return formClass;
}

TForm::TForm(TComponent* AOwner) : TForm(AOwner, StaticClass()) {}

TForm::TForm(TComponent* AOwner, const TFormClass& formClass)
    : TCustomForm(AOwner), class_(&formClass) {
  // Should anything below throw, the base destructors take the half-built
  // window apart before the exception leaves.
  LibVersion = kLibVersion;
  ReadLayouts();
  AfterConstruction();
}

void TForm::ReadLayouts() {
  // Ancestors first; TForm and its ancestors have no layout.
  std::vector<const TFormClass*> chain;
  for (const TFormClass* c = class_; c != nullptr && c != &StaticClass(); c = c->parent) {
    chain.push_back(c);
  }
  for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
    const auto layout = FindResource(ResourceType::RCData, (*c)->name);
    if (layout) ReadLayout(*this, ReadComponentStream(*layout));
  }
}
