#pragma once
// The backups "Sair" makes of the three databases. Another user's Zorv may
// run on the same program folder and write while they are made, so each
// copy is a consistent snapshot taken through SQLite's online backup in
// steps (another user's save gets in between them), written under a name of
// its own that this process holds a lock on, checked, flushed to disk, and
// only then given its final name, never over an existing file.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

struct ResultadoCopia {
    QString banco;      // the database file's name in bd/
    QString origem;     // the database file, its whole path
    QString nome;       // the backup's name in backup/: the one made, or the one meant
    QString copia;      // the backup, its whole path, once made
    bool feita = false; // a copy is in backup/ under `nome` (of a damaged file too)
    // The file is damaged: the copy, when made, holds what it has, named so
    // (one SQLite could not read, byte for byte); a file that is not SQLite's
    // gets none.
    bool danificada = false;
    bool vazia = false;      // the file holds no table: no copy made, nothing lost
    // Not made because the system refused this user the copy (the backup
    // folder takes no file of this user): told plainly, naming the backup.
    bool semPermissao = false;
    int numero = 0;     // SQLite's extended code, or errno for a file operation
    QString motivo;     // why it was not made (in Portuguese), or what the check found
    // Not made because another user or program kept the file locked.
    bool emUso() const;
};

// How long a copy waits at a time while another process keeps a database locked.
inline constexpr int kEsperaCopiaMs = 10000;
// The name of a copy of a damaged file ends in this, before ".bak".
inline const QString kSufixoDanificado = QStringLiteral("_danificado");

// Pages copied and pages in all of one database, after each step.
using ProgressoCopia = std::function<void(const QString &banco, int feitas, int total)>;

// Copies the database file `banco` into `pasta` as <stem>_<carimbo>.bak (with
// the folder's sharing, so every user of a shared folder may handle it); when
// that name is taken (a second backup of the same second), as
// <stem>_<carimbo>_2.bak, _3 and so on. A damaged file is copied all the
// same, as <stem>_<carimbo>_danificado.bak (_2_danificado ...): through
// SQLite when it can read the file, byte for byte when its header is still
// SQLite's; a file without any table, or one that is not SQLite's, gets no
// copy. Never creates the folder, never writes to the file.
ResultadoCopia copiaBanco(const QString &banco, const QString &pasta, const QString &carimbo,
                          int esperaMs = kEsperaCopiaMs, const ProgressoCopia &progresso = {});

// The stamp of the backup names: ddMMyyyy_HHmmss.
QString carimboCopia(const QDateTime &quando);

// The three databases of the program folder's bd/ into its backup/, in the
// order main, petrography, mineral occurrence; leftovers of copies cut short
// are removed first. Each call is a step of the user's bound by esperaMs: a
// wait given up there (the bound, the wait box's "Cancelar") leaves the
// copies not made held (emUso), and the user may ask for them again.
QList<ResultadoCopia> fazCopiasSeguranca(const QString &pastaPrograma, const QDateTime &quando,
                                         const ProgressoCopia &progresso = {}, int esperaMs = kEsperaCopiaMs);
// One of them again (one that another user kept locked).
ResultadoCopia refazCopia(const QString &pastaPrograma, const ResultadoCopia &anterior, const QDateTime &quando,
                          const ProgressoCopia &progresso = {}, int esperaMs = kEsperaCopiaMs);

// Removes from a backup folder the partial copies nobody is writing: those
// whose lock can be taken (their process ended, however), and those of
// older versions by their old rules. Returns how many were removed.
int removeCopiasParciais(const QString &pastaBackup);

// A new temporary name to write a backup under (unique to the attempt).
QString nomeParcial(const QString &nomeFinal);
