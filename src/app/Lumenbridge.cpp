/*
 * Builds the program's kind pair and creates its instance.
 */
#include "app/Lumenbridge.h"

#include "app/AppException.h"
#include "app/KindPairChoice.h"
#include "app/Settings.h"

TLumenbridge::TLumenbridge() = default;

QString TLumenbridge::KindPair() const
{
    // The arguments after the first are searched, with DB2 and Oracle as defaults;
    // "source_dbtype=My" with Mysql registered gives "MysqlToOracle".
    const KindPairChoice::TChoice choice = KindPairChoice::Choose(Arguments().mid(1), Settings::ConfigFile(),
                                                                  QStringLiteral("DB2"), QStringLiteral("Oracle"));
    if (!choice.Error.isEmpty())
        throw AppException(choice.Error);
    return choice.SourceKind + QStringLiteral("To") + choice.DestKind;
}

TLumenbridge *TLumenbridge::GetInstance()
{
    if (auto *existing = dynamic_cast<TLumenbridge *>(InstanceOrNull()))
        return existing;
    // Ownership leaves the unique_ptr only after AfterConstruction returns, so if it throws, the
    // new object is freed.
    auto app = std::make_unique<TLumenbridge>();
    app->AfterConstruction();
    return app.release();
}
