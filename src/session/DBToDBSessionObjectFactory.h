/*
 * Declares the factory that, through its Fill overrides, supplies the kinds, file settings and
 * per-role classes of database-to-database sessions, and creates item map column options by source
 * or destination type.
 */
#pragma once

#include "session/ConvertSessionObjectFactory.h"

// The session kinds of database-to-database conversions, their file
// settings and the classes that serve each role.
class TDBToDBSessionObjectFactory : public TConvertSessionObjectFactory
{
public:
    TDBToDBSessionObjectFactory();

    std::unique_ptr<TItemMapSourceColumnOptions> NewItemMapSourceColumnOptions(const QString &sourceType) override;
    std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const QString &destType) override;
    // Destination options of these sessions report no NULLIF column.
    bool UsesNullIfColumn() const override { return false; }

protected:
    void FillKinds() override;
    void FillFileSettings() override;
    // No form classes are registered here.
    void FillFormClasses() override {}
    void FillRoleTables() override;

private:
    void AddSourceRoleClass(const QString &type, const QString &role, const QString &baseName);
    void AddDestRoleClass(const QString &type, const QString &role, const QString &baseName);
};
