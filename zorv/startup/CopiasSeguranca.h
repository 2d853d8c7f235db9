#pragma once
// The backups "Sair" makes of the three databases. Another user's Zorv may
// run on the same program folder and write while they are made, so each
// copy is a consistent snapshot taken through SQLite's online backup, written
// under a name of this process's own, flushed to disk, checked, and only then
// given its final name, never over an existing file.

#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QString>

struct ResultadoCopia {
    QString banco;      // the database file's name in bd/
    QString nome;       // the backup's name in backup/: the one made, or the one meant
    bool feita = false;
    int numero = 0;     // SQLite's extended code, or errno for a file operation
    QString motivo;     // why it was not made, in Portuguese
};

// How long a copy waits while another process keeps a database locked.
inline constexpr int kEsperaCopiaMs = 10000;

// Copies the database file `banco` into `pasta` as <stem>_<carimbo>.bak; when
// that name is taken (a second backup of the same second), as
// <stem>_<carimbo>_2.bak, _3 and so on. Never creates the folder.
ResultadoCopia copiaBanco(const QString &banco, const QString &pasta, const QString &carimbo,
                          QDeadlineTimer espera = QDeadlineTimer(kEsperaCopiaMs));

// The stamp of the backup names: ddMMyyyy_HHmmss.
QString carimboCopia(const QDateTime &quando);

// The three databases of the program folder's bd/ into its backup/, in the
// order main, petrography, mineral occurrence; leftovers of copies cut short
// are removed first.
QList<ResultadoCopia> fazCopiasSeguranca(const QString &pastaPrograma, const QDateTime &quando);

// Removes from a backup folder the partial copies whose process has ended
// (a Zorv killed or stopped mid-copy). Returns how many were removed.
int removeCopiasParciais(const QString &pastaBackup);

// The temporary name this process writes a backup under.
QString nomeParcial(const QString &nomeFinal);
