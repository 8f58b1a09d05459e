#pragma once

#include "app/Object.h"
#include "session/RecentFiles.h"
#include "session/SessionFileSetting.h"

#include <memory>

// The base of sessions: the file it lives in, how files of its kind are
// stored, and the kind's recent-files list.
class TTaskSession : public TObject
{
public:
    TTaskSession() = default;
    ~TTaskSession() override = default;
    TTaskSession(const TTaskSession &) = delete;
    TTaskSession &operator=(const TTaskSession &) = delete;

    // Remembers the name, keeps an existing file as name + ".bak" and adds
    // the name to the recent files; subclasses then write their groups.
    virtual void SaveToFile(const QString &fileName);
    virtual void LoadFromFile(const QString &fileName);
    virtual bool Equals(const TTaskSession &other) const = 0;
    virtual void SaveGroups(const QString &fileName) = 0;
    virtual bool IsBlank() const = 0;
    virtual std::unique_ptr<TTaskSession> NewSameKind() const = 0;
    virtual QString Describe() const = 0;

    void ApplyFileSetting(const TSessionFileSetting &setting);
    // True for a session never saved, or one that differs from its file.
    bool IsChanged() const;
    // The file name, or the description when there is none.
    QString Caption() const;

    const QString &FileName() const { return m_fileName; }
    const QString &FileFilter() const { return m_fileFilter; }
    const QString &DefaultExt() const { return m_defaultExt; }
    const QString &SectionName() const { return m_sectionName; }
    TRecentFiles &RecentFiles() { return m_recentFiles; }

protected:
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    void SetSectionName(const QString &section) { m_sectionName = section; }

private:
    QString m_fileName;
    QString m_fileFilter;
    QString m_defaultExt;
    QString m_sectionName;
    TRecentFiles m_recentFiles;
};
