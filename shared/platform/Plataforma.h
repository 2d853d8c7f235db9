#pragma once
// What the program needs of the operating system, behind one interface so
// that tests can stand in for it.

#include <QList>
#include <QString>
#include <QStringList>

// A running process and its program file as the system shows it: on Linux
// the text of /proc/<pid>/exe, which names the file where it was started
// from, follows a rename and ends in " (deleted)" once the file is gone.
struct ProcessoAtivo {
    qint64 pid = 0;
    QString executavel;
    qint64 uid = -1; // real user id; -1 when unknown
    QString nome;    // program file name (exe, else comm when exe is hidden)
};

struct ConfiguracaoRegional {
    QString pais;     // country name as the system names it ("Brasil")
    QString idioma;   // three-letter language code ("PTB")
    QString decimal;  // decimal separator
    QString milhar;   // digit-grouping symbol
};

class Plataforma {
public:
    // raizProc: where the process table is read (tests give a fake one);
    // uid: the user whose processes nomesProcessos lists (-1: this one's).
    explicit Plataforma(const QString &raizProc = QStringLiteral("/proc"), qint64 uid = -1);
    virtual ~Plataforma() = default;
    // Names (program file names) of the running processes of this user.
    // Another user's programs on a shared computer are none of its business.
    virtual QStringList nomesProcessos();
    // Whether a program is set up to open PDF files.
    virtual bool leitorPdfRegistrado();
    // Opens a document with the desktop's default program.
    virtual bool abreDocumento(const QString &caminho);
    virtual ConfiguracaoRegional configuracaoRegional();
    // Starts a program without waiting for it.
    virtual bool iniciaPrograma(const QString &caminho, const QStringList &argumentos = {});
    // Running processes with their program files (those this user may see).
    virtual QList<ProcessoAtivo> processosAtivos();
    // Asks a process to end (forcar: ends it without asking). False when the
    // signal could not be sent.
    virtual bool encerraProcesso(qint64 pid, bool forcar);
    // Whether the process still runs (an ended one waiting for its parent
    // counts as ended).
    virtual bool processoAtivo(qint64 pid);

private:
    QString m_raizProc;
    qint64 m_uid;
};

// Every running process under a process table (/proc on Linux), with its
// user; ended ones waiting for their parent are left out.
QList<ProcessoAtivo> leProcessos(const QString &raizProc);

Plataforma &plataforma();
// Replaces the platform (tests); nullptr restores the real one.
Plataforma *setPlataforma(Plataforma *p);

// Windows-style three-letter language code: ISO language + territory initial
// ("pt_BR" -> "PTB", "en_US" -> "ENU").
QString codigoIdioma(const QString &nomeLocale);
ConfiguracaoRegional regionalDe(const QString &nomeLocale);

// The processes started from one program file: the executable names that
// file or its backup (file + "_"), also when shown as deleted. Nothing else
// is matched, so another folder's copy or a name that merely contains the
// file's name is left alone.
QList<qint64> processosDoArquivo(const QList<ProcessoAtivo> &processos, const QString &arquivo);

// True when two or more of the names contain nome, ignoring case and the
// blanks around each name.
bool contaCopias(const QStringList &nomes, const QString &nome);
