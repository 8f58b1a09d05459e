#pragma once

#include <QDialog>

class QTextBrowser;

// The help pages shipped inside the program (HTML), shown in a window of
// their own that stays open beside the program's other windows.
class THelpViewer : public QDialog
{
    Q_OBJECT

public:
    explicit THelpViewer(QWidget *parent = nullptr);

    // Opens the page ("index.html", "logon/db2_logon.html"); a page the
    // program does not ship opens the contents with a note instead.
    static THelpViewer *ShowPage(const QString &page, QWidget *parent = nullptr);
    static bool HasPage(const QString &page);
    // The address of a shipped page.
    static QUrl PageUrl(const QString &page);

    void OpenPage(const QString &page);
    QUrl CurrentPage() const;

private:
    QTextBrowser *m_browser;
};
