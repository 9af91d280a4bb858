// Qt's own Japanese texts for what the toolkit draws itself: the folder dialog, the context menus of
// the text fields, the standard buttons of message boxes.
#pragma once

#include <QString>

namespace kanaru {

// The folder Qt's translations are looked up in (Debian: qt6-translations-l10n).
QString QtTranslationsFolder();

// Installs Qt's Japanese translation (qtbase_ja.qm from `folder`) into the application, whatever the
// system's language: the program speaks only Japanese. Once per run; false when the file cannot be
// loaded, and the toolkit's texts then stay English.
bool InstallQtJapanese(const QString& folder = QtTranslationsFolder());

}  // namespace kanaru
