#pragma once
// Files and folders the program makes in a folder several OS users share (a
// program folder of a group, drwxrwsr-x): each takes its folder's sharing,
// so every user of the folder can do with it what the one who made it did.
// The one place this rule lives; whatever the program creates in the
// program folder goes through it. SQLite gives a database's journal the
// database file's own mode, so the database file is what counts.

#include <QByteArray>
#include <QString>

namespace partilha {

// The permission bits of a new file of a folder of mode `modoPasta`: the
// folder's read and write bits for owner, group and others, never its
// execute bits (`executavel`: execute wherever read is given); read and
// write for the file's own owner, who could make a file there. A file that
// did not take the folder's group (`grupoDaPasta` false) gives its group no
// more than the folder gives others. Never more than the folder grants.
unsigned modoDoArquivo(unsigned modoPasta, bool grupoDaPasta, bool executavel = false);
// The same for a new folder inside one: its parent's bits, execute
// included, and the parent's setgid bit along with the parent's group.
unsigned modoDaPasta(unsigned modoPai, bool grupoDoPai);

// What a new file is for: its bits follow from it.
enum class Uso {
    Comum,      // any file: the folder's read and write bits
    Programa,   // a program: execute wherever read is given
    // A file that may hold a secret (the servers' password, a downloaded
    // users' table): shared with the folder's group as any file, never
    // with others. Such a file has these bits from its making, before its
    // first byte, never wider for a moment: nothing is ever made open and
    // narrowed after, so no other user ever holds a descriptor of it.
    Reservado,
};

// Gives a file or folder this process has just made its folder's sharing:
// the folder's group when this user may set it (a setgid folder gave it
// already; otherwise the user's own stays) and the bits above. Only ever
// widens what the maker alone had (a file made 0600). 0, or the errno of
// the failure. A symbolic link is never followed.
int aplica(const QString &caminho, bool executavel = false);

// Puts `conteudo` in place of `arquivo` as a file that holds a secret: a
// new file of a name of its own in the same folder, with Uso::Reservado's
// group and bits before its first byte, made durable and renamed over
// `arquivo` in one step. Nobody outside the group ever finds a state of it
// they may read. 0, or the errno of the failure (`arquivo` then as it was,
// nothing left behind).
int gravaReservado(const QString &arquivo, const QByteArray &conteudo);

// Creates an empty file with its folder's sharing for `uso`, never over an
// existing one (EEXIST): its maker's alone (0600) from its making until it
// has those bits. 0, or the errno of the failure (nothing left behind).
int criaArquivo(const QString &arquivo, Uso uso = Uso::Comum);
inline int criaArquivo(const QString &arquivo, bool executavel)
{
    return criaArquivo(arquivo, executavel ? Uso::Programa : Uso::Comum);
}

// The same beside `destino`, under a hidden name no other process uses
// (".<name>.<pid>-<random>.novo"), given in `criado`: a step's own file,
// renamed into place when the step commits, the only one its failure
// removes. 0, or the errno of the failure.
int criaArquivoProprio(const QString &destino, QString &criado, Uso uso = Uso::Comum);
inline int criaArquivoProprio(const QString &destino, QString &criado, bool executavel)
{
    return criaArquivoProprio(destino, criado, executavel ? Uso::Programa : Uso::Comum);
}

// Creates a folder and the missing ones above it, each with its parent's
// sharing; an existing folder is left as it is. 0, or the errno.
int criaPasta(const QString &pasta);

} // namespace partilha
