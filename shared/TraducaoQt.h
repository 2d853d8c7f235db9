#pragma once
// Qt's own texts (context menus, standard buttons, file dialogs) in
// Brazilian Portuguese. The translation travels in the program folder's
// traducoes/, so a machine without Qt's translation package shows it too.

#include <QString>
#include <QStringList>

class QTranslator;

// The folder of the translation files inside a program folder.
inline const QString kPastaTraducoes = QStringLiteral("traducoes");

// Loads and installs Qt's Brazilian Portuguese translation: from
// <pastaPrograma>/traducoes/ first, then, when `doSistema`, from Qt's own
// translations folder. The installed translator (owned by the application),
// or null when none was found and Qt's texts stay English.
QTranslator *instalaTraducaoQt(const QString &pastaPrograma, bool doSistema = true);

// Copies Qt's Brazilian Portuguese translation files from Qt's translations
// folder (or `origem` when given) into <pastaPrograma>/traducoes/; a file
// equal to the source is kept. Throws std::runtime_error when a file is
// missing at the source or cannot be written.
void copiaTraducaoQt(const QString &pastaPrograma, const QString &origem = QString());

// The translation files copiaTraducaoQt copies (qtbase_pt_BR.qm).
QStringList arquivosTraducaoQt();
