#pragma once
// The backups "Sair" makes of the three databases. Another user's Zorv may
// run on the same program folder and write while they are made, so each
// copy is a consistent snapshot taken through SQLite's online backup in
// steps (another user's save gets in between them), written under a name of
// its own that this process holds a lock on, checked and flushed to disk.
// One exit's copies are one set: they are given their final names together,
// once every copy of the set is made or given up, under one name chosen
// once for the set, never over an existing file.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct ResultadoCopia {
    QString banco;      // the database file's name in bd/
    QString origem;     // the database file, its whole path
    QString nome;       // the backup's name in backup/: the one made, or the one meant
    QString copia;      // the backup, its whole path, once named
    // A copy was made (of a damaged file too): once its set is named, it is
    // in backup/ under `nome`.
    bool feita = false;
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
// The names of a set that lacks one of its copies (given up, or not
// possible) end in this, before ".bak": it is not to be restored as a whole.
inline const QString kSufixoIncompleta = QStringLiteral("_incompleta");

// Pages copied and pages in all of one database, after each step.
using ProgressoCopia = std::function<void(const QString &banco, int feitas, int total)>;

// One exit's copies: each database copied into `pasta` under a name of its
// own, held by this set until nomeia() gives every copy its final name at
// once: <stem>_<carimbo>.bak, the whole set under <stem>_<carimbo>_2.bak
// (_3 and so on) when any name of the set is taken (another exit of the
// same second; any name of the set's databases under that number counts,
// whatever the marks after it). A copy of a damaged file ends in
// _danificado (<stem>_<carimbo>_2_danificado.bak); a set one of whose
// copies was not made (given up while another user held its file, a file
// that could not be copied) ends every name in _incompleta, so nobody
// restores it as a whole. A damaged file is copied all the same: through
// SQLite when it can read the file, byte for byte when its header is still
// SQLite's; a file without any table, or one that is not SQLite's, gets no
// copy. Never creates the folder, never writes to a database file. The
// folder's sharing for every copy, so every user of a shared folder may
// handle it. Copies of a set never named (an error, a give-up) are removed.
class ConjuntoCopias {
public:
    ConjuntoCopias(const QString &pasta, const QString &carimbo);
    ~ConjuntoCopias();
    ConjuntoCopias(const ConjuntoCopias &) = delete;
    ConjuntoCopias &operator=(const ConjuntoCopias &) = delete;

    // Copies `banco` into the set; a database the set holds a try of that
    // was not made is tried again in its place (one another user kept
    // locked). Its result: `feita` once the copy is made, named only by
    // nomeia(); `nome` the name it is meant to take.
    ResultadoCopia copia(const QString &banco, int esperaMs = kEsperaCopiaMs, const ProgressoCopia &progresso = {});
    // Gives the set's copies their names, once (see above), and returns
    // each database's result in the order they were first copied: a copy
    // made and named is `feita` with its `nome` and `copia`; one whose name
    // could not be given is not. A second call returns the same.
    QList<ResultadoCopia> nomeia();
    QList<ResultadoCopia> resultados() const;

    struct Copia;

private:
    QString m_pasta;
    QString m_carimbo;
    std::vector<std::unique_ptr<Copia>> m_copias;
    bool m_nomeado = false;
};

// One database copied into `pasta` as a set of its own (ConjuntoCopias),
// named at once.
ResultadoCopia copiaBanco(const QString &banco, const QString &pasta, const QString &carimbo,
                          int esperaMs = kEsperaCopiaMs, const ProgressoCopia &progresso = {});

// The stamp of the backup names: ddMMyyyy_HHmmss.
QString carimboCopia(const QDateTime &quando);

// The backup folder of a program folder.
QString pastaCopias(const QString &pastaPrograma);

// The three databases of the program folder's bd/ into the set (one made on
// pastaCopias(pastaPrograma)), in the order main, petrography, mineral
// occurrence; leftovers of copies cut short are removed from the folder
// first. Each call is a step of the user's bound by esperaMs: a wait given
// up there (the bound, the wait box's "Cancelar") leaves the copies not
// made held (emUso), and the user may ask for them again (refazCopia)
// before the set is named.
QList<ResultadoCopia> copiaBancos(ConjuntoCopias &saida, const QString &pastaPrograma,
                                  const ProgressoCopia &progresso = {}, int esperaMs = kEsperaCopiaMs);
// One of them again (one that another user kept locked), a step of its own.
ResultadoCopia refazCopia(ConjuntoCopias &saida, const QString &pastaPrograma, const ResultadoCopia &anterior,
                          const ProgressoCopia &progresso = {}, int esperaMs = kEsperaCopiaMs);
// The three copies of one exit at `quando`, named: copiaBancos without a
// second try, then nomeia.
QList<ResultadoCopia> fazCopiasSeguranca(const QString &pastaPrograma, const QDateTime &quando,
                                         const ProgressoCopia &progresso = {}, int esperaMs = kEsperaCopiaMs);

// Removes from a backup folder the partial copies nobody is writing: those
// whose lock can be taken (their process ended, however), and those of
// older versions by their old rules. Returns how many were removed.
int removeCopiasParciais(const QString &pastaBackup);

// A new temporary name to write a backup under (unique to the attempt).
QString nomeParcial(const QString &nomeFinal);
