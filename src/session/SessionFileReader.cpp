/*
 * Peeks into a session file without loading a session: which kind section it has, and the file
 * type of an unload session.
 */
#include "session/SessionFileReader.h"

#include "app/FileUtil.h"
#include "app/MyIniFile.h"
#include "session/ConvertTypeOptions.h"

namespace SessionFileReader {

std::unique_ptr<TConvertTypeOptions> ReadKindFromFile(const QString &fileName)
{
    // Lowercased so that the section markers are found in any letter case.
    const QString text = FileUtil::ReadTextFile(fileName).toLower();
    static const QList<QPair<QString, QString>> sections = {
        {QStringLiteral("[load]"), QStringLiteral("Load")},       {QStringLiteral("[unload]"), QStringLiteral("Unload")},
        {QStringLiteral("[import]"), QStringLiteral("Import")},   {QStringLiteral("[export]"), QStringLiteral("Export")},
        {QStringLiteral("[convert]"), QStringLiteral("Convert")},
    };
    // Sections are tried in the list's order, so a file with both "[load]" and "[export]" is read
    // as Load.
    for (const auto &[marker, section] : sections) {
        if (!text.contains(marker))
            continue;
        TMyIniFile file(fileName);
        auto kind = std::make_unique<TConvertTypeOptions>();
        kind->LoadFromFile(file, section);
        // A section that lacks either type counts as no kind at all.
        if (kind->SourceType.isEmpty() || kind->DestType.isEmpty())
            return nullptr;
        return kind;
    }
    return nullptr;
}

QString ReadFileTypeFromFile(const QString &fileName)
{
    const TMyIniFile file(fileName);
    const QString unload = QStringLiteral("Unload");
    QString type = file.ReadString(unload, QStringLiteral("DestType"), QString());
    // An empty value and "SelectFile" both fall back to "FileType".
    if (type.isEmpty() || type == QLatin1String("SelectFile"))
        type = file.ReadString(unload, QStringLiteral("FileType"), QString());
    // For example "csv" gives "Txt"; any other type is returned as read.
    if (type.compare(QLatin1String("CSV"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Txt");
    return type;
}

} // namespace SessionFileReader
