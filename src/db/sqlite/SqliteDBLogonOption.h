#pragma once

#include "db/DBLogonOption.h"

// Logon settings of an SQLite database: the path of its file. A source must
// exist; a target file is created on first use unless MustExist says
// otherwise.
class TSqliteDBLogonOption : public TDBLogonOption
{
public:
    QString Database; // path of the database file

    QString GetDBType() const override;
    bool Validate() override;
    // Profile value and ini key "Database"; parameter sqlite_database, else
    // database.
    const TLogonFields &LogonFields() const override;
    // The declared parameters; a file needs no password.
    void LoadFromParams(const QStringList &params) override;
    // Database := the file path. A missing file with MustExist set raises
    // instead of creating an empty database.
    void AssignToConnection(TDbConnection &connection) const override;
    // The file path.
    QString GetProfileName(const TDbConnection &connection) const override;
    // A source must exist, a target must be writable.
    void SetSourceSide(bool isSource) override;

    // Set for the source side (read from the section "SourceDB"): reading a
    // database that is not there is an error, never a new empty database.
    bool MustExist = false;
    // Set for the target side (section "TargetDB"): an existing file that
    // cannot be written is refused at logon, before any work starts.
    bool MustBeWritable = false;

};
