#pragma once

// The program keeps its texts as 8-bit Windows-1252, like its files; Qt wants UTF-16.
// Every text crosses between the two here and nowhere else.

#include <QString>
#include <string>
#include <string_view>

namespace orv::app {

QString ToQString(std::string_view windows1252);
// Characters that Windows-1252 cannot hold become '?'.
std::string FromQString(const QString& text);

}  // namespace orv::app
