#pragma once

#include <QApplication>

// The windowed program's application object. Exceptions that escape an
// event handler go to the application's exception handler (logged and
// reported) instead of ending the program.
class TLumenbridgeApplication : public QApplication
{
    Q_OBJECT

public:
    TLumenbridgeApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
