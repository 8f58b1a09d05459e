#pragma once

#include <QMainWindow>

// The main window of the windowed program.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QObject *owner = nullptr);
};
