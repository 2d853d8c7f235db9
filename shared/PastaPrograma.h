#pragma once
// The program folder: every path of the program is relative to it.

#include <QString>

// The folder of the running program unless set (the updater sets its parent,
// tests set a temporary folder).
QString pastaPrograma();
void setPastaPrograma(const QString &pasta);
// pastaPrograma() joined with a relative path ("bd/brelvo.db").
QString caminhoPrograma(const QString &relativo);

// Canonical database file names in bd/ (also the backup names' stems).
inline const QString kArquivoPrincipal = QStringLiteral("brelvo.db");
inline const QString kArquivoPetrografia = QStringLiteral("petrografia.db");
inline const QString kArquivoRecMin = QStringLiteral("recmin.db");
inline const QString kArquivoConsultas = QStringLiteral("Consultas.db");

// The program files under this platform's names.
QString nomeArquivoZorv();            // "Zorv" ("Zorv.exe" on Windows)
QString nomeArquivoAtualizador();     // "AtualizaBrelvo" ("AtualizaBrelvo.exe")
