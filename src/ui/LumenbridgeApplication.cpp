#include "ui/LumenbridgeApplication.h"

#include "app/App.h"

TLumenbridgeApplication::TLumenbridgeApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TLumenbridgeApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (TApp *app = TApp::InstanceOrNull())
            app->HandleException(QString::fromUtf8(e.what()));
    }
    return false;
}
