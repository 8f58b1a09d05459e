#pragma once

#include "app/AppServices.h"
#include "app/DBReadSettings.h"
#include "app/RttiUtil.h"
#include "db/UniConnection.h"

#include <QString>
#include <memory>

class TDateFormatParser;

// Creates the transfer engine's objects for the kind of one connection: the
// reader, the writer and the date-format parser. Like the database object
// factory it names no kind-specific class; the classes are found by their
// qualified names. The application binds it to its side's connection right
// after construction.
class TDBConvertObjectFactory : public IAppConvertObjectFactory
{
public:
    // connection must be the TUniConnection of a database object factory
    // (or null: no connection); anything else raises the cast error.
    void SetConnection(TObject *connection) override;
    void SetConnection(TUniConnection *connection) { m_connection = connection; }
    TUniConnection *GetConnection() const { return m_connection; }

    // The canonical kind name of the connection's provider; empty without a
    // connection.
    QString GetKindName() const;

    // The reader class of the kind: the kind's own when its folder registers
    // one under the role "Reader" ("UDB2Reader.TDB2Reader"), else the generic
    // "UUniDBReader.TUniDBReader".
    QString ReaderClassName() const;
    // The writer class: the kind's own when its folder registers one under
    // the role "Writer" ("UOracleWriter.TOracleWriter", the PostgreSQL
    // writer), the own one by name for "Access", "DBF", "MsSql" and "Mysql",
    // else the generic "UUniDBWriter.TUniDBWriter".
    QString WriterClassName() const;

    // The kind's reader, checked against the role's base class TReader, then
    // bound to the connection, which needs a TBound (the reader on a
    // database-library connection). The engine's reader classes give the
    // types: CreateReaderAs<TDBReader, TUniDBReader>(). A class that is not
    // registered raises "Can not find class type: " + its name; nothing is
    // returned half-made.
    template <class TReader, class TBound>
    std::unique_ptr<TReader> CreateReaderAs() const
    {
        return CreateBound<TReader, TBound>(ReaderClassName());
    }
    // CreateReaderAs, then the fetch size from the "ReadBuffer" setting
    // (50 when it is outside 1..65535).
    template <class TReader, class TBound>
    std::unique_ptr<TReader> CreateBufferedReaderAs() const
    {
        std::unique_ptr<TReader> reader = CreateReaderAs<TReader, TBound>();
        reader->SetFetchRows(TDBReadSettings::ReaderFetchSize());
        return reader;
    }
    // The kind's writer: CreateWriterAs<TDBWriter, TUniDBWriter>().
    template <class TWriter, class TBound>
    std::unique_ptr<TWriter> CreateWriterAs() const
    {
        return CreateBound<TWriter, TBound>(WriterClassName());
    }

    // The date-format parser of the kind (role "DateFormatParser").
    static std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString &kind);

private:
    // The kind's class of the role when one is registered, else the generic one.
    QString OwnClassOr(const QString &role, const QString &genericClassName) const;

    template <class TBase, class TBound>
    std::unique_ptr<TBase> CreateBound(const QString &className) const
    {
        std::unique_ptr<TBase> object = TRttiUtil::CreateAs<TBase>(className);
        auto *bound = dynamic_cast<TBound *>(object.get());
        if (!bound)
            throw TRttiUtil::CastError(TObject::ClassNameOf(typeid(TBase)), TObject::ClassNameOf(typeid(TBound)),
                                       object->ClassName());
        bound->SetConnection(m_connection);
        return object;
    }

    TUniConnection *m_connection = nullptr;
};
