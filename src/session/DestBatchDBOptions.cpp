/*
 * Persists the batch load type as text under "LoadType", reading the numeric codes "0" and "1" as
 * load type names, and compares two batch groups by that text alone.
 */
#include "session/DestBatchDBOptions.h"

#include "app/MyIniFile.h"

namespace {

const QString LoadTypeKey = QStringLiteral("LoadType");

} // namespace

void TDestBatchDBOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    // Written as text, so a code read as "0" is saved back as "Replace".
    file.WriteString(section, LoadTypeKey, m_loadType);
}

void TDestBatchDBOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    const QString text = file.ReadString(section, LoadTypeKey, QString());
    if (text.isEmpty())
        return;
    if (text == QLatin1String("0"))
        m_loadType = QStringLiteral("Replace");
    else if (text == QLatin1String("1"))
        m_loadType = QStringLiteral("Append");
    else
        m_loadType = text;
}

bool TDestBatchDBOptions::Equals(const TDataConvertModel &other) const
{
    const auto *batch = dynamic_cast<const TDestBatchDBOptions *>(&other);
    return batch && batch->m_loadType == m_loadType;
}
