#pragma once

#include <QString>
#include <memory>

class TConvertTypeOptions;

// What a session file says about itself before it is loaded.
namespace SessionFileReader {

// The kind group of the file's section ("Load", "Unload", "Import",
// "Export" or "Convert", the first found in that order); none when there is
// no such section or it lacks "SourceType" or "DestType".
std::unique_ptr<TConvertTypeOptions> ReadKindFromFile(const QString &fileName);
// The "Unload" section's "DestType", else its "FileType"; "CSV" in any
// case reads "Txt".
QString ReadFileTypeFromFile(const QString &fileName);

} // namespace SessionFileReader
