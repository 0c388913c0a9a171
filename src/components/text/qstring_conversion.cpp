/*
 * Converts between std::string UTF-8 and QString by way of the shared UTF-16 routines.
 */
#include "components/text/qstring_conversion.h"

#include "components/text/utf_conversion.h"

QString QStringFromUTF8(std::string_view text) {
  const std::u16string units = UTF8ToUTF16(text);
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

std::string UTF8FromQString(const QString& text) {
  // QString stores UTF-16 code units, so its data is read directly as char16_t.
  const auto* units = reinterpret_cast<const char16_t*>(text.constData());
  return UTF16ToUTF8(std::u16string_view(units, static_cast<std::size_t>(text.size())));
}
