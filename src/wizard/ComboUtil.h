#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace ComboUtil {

// Selects the first item equal to the name without regard to letter case;
// true when one was found. Nothing is selected otherwise.
bool SelectByName(QComboBox *combo, const QString &name);
// Replaces the items; an editable list gets a completer that matches
// anywhere in a name, so that a long list can be filtered by typing.
void SetItems(QComboBox *combo, const QStringList &items);

} // namespace ComboUtil
