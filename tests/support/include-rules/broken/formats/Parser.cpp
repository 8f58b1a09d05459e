// A parser below the window layers that asks with a message box.
#include <QMessageBox>
