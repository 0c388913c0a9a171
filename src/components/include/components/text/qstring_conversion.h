#pragma once
// The program's UTF-8 strings at the widget set's edge, through our own
// UTF-16 conversions so that their rules for bad text apply.

#include <QString>
#include <string>
#include <string_view>

QString QStringFromUTF8(std::string_view text);
std::string UTF8FromQString(const QString& text);
