#pragma once

#include "app/AppServices.h"
#include "app/ConvertApp.h"


// Adds the database object factories of both sides, created from the kind
// pair of the leaf class ("DB2ToOracle").
class TDBConvertApp : public TConvertApp
{
public:
    ~TDBConvertApp() override;

    bool RunCommandLine() override;
    void GetSystemInfo(QString &info) const override;
    void CreateDBFactories() override;
    void FreeDBFactories() override;
    TObject *GetSourceLogonOption() const override;
    TObject *GetDestLogonOption() const override;

    virtual void InitSourceKind();
    virtual void InitDestKind();
    virtual bool SourceSharesDestFactory() const { return false; }
    // The kind pair of this program: source kind, "To", target kind.
    virtual QString KindPair() const = 0;

    // "DB Type: <kind>\r\nVersion: <server version>" while the side is
    // connected, otherwise empty.
    void GetSourceDBInfo(QString &info) const;
    void GetDestDBInfo(QString &info) const;

    const QString &DestKind() const { return m_destKind; }
    IAppDBObjectFactory *SourceDBObjectFactory() const { return m_sourceDB.get(); }
    IAppDBObjectFactory *DestDBObjectFactory() const;
    IAppConvertObjectFactory *SourceConvertObjectFactory() const { return m_sourceConvert.get(); }
    IAppConvertObjectFactory *DestConvertObjectFactory() const { return m_destConvert.get(); }

protected:
    TDBConvertApp() = default;

private:
    static std::unique_ptr<IAppDBObjectFactory> CreateDBObjectFactory(const QString &kind);
    static std::unique_ptr<IAppConvertObjectFactory> CreateConvertObjectFactory(IAppDBObjectFactory *boundTo);
    static void DBInfo(const IAppDBObjectFactory *factory, QString &info);

    QString m_destKind;
    std::unique_ptr<IAppDBObjectFactory> m_sourceDB;
    // Null when the target shares the source factory.
    std::unique_ptr<IAppDBObjectFactory> m_destDB;
    std::unique_ptr<IAppConvertObjectFactory> m_sourceConvert;
    std::unique_ptr<IAppConvertObjectFactory> m_destConvert;
};

// The instance; raises "TDBConvertApp not create." when there is none.
TDBConvertApp *DBConvertAppInstance();
