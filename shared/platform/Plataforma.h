#pragma once
// What the program needs of the operating system, behind one interface so
// that tests can stand in for it.

#include <QString>
#include <QStringList>

struct ConfiguracaoRegional {
    QString pais;     // country name as the system names it ("Brasil")
    QString idioma;   // three-letter language code ("PTB")
    QString decimal;  // decimal separator
    QString milhar;   // digit-grouping symbol
};

class Plataforma {
public:
    virtual ~Plataforma() = default;
    // Names of the running processes (program file names).
    virtual QStringList nomesProcessos();
    // Whether a program is set up to open PDF files.
    virtual bool leitorPdfRegistrado();
    // Opens a document with the desktop's default program.
    virtual bool abreDocumento(const QString &caminho);
    virtual ConfiguracaoRegional configuracaoRegional();
    // Starts a program without waiting for it.
    virtual bool iniciaPrograma(const QString &caminho, const QStringList &argumentos = {});
};

Plataforma &plataforma();
// Replaces the platform (tests); nullptr restores the real one.
Plataforma *setPlataforma(Plataforma *p);

// Windows-style three-letter language code: ISO language + territory initial
// ("pt_BR" -> "PTB", "en_US" -> "ENU").
QString codigoIdioma(const QString &nomeLocale);
ConfiguracaoRegional regionalDe(const QString &nomeLocale);

// True when two or more of the names contain nome, ignoring case and the
// blanks around each name.
bool contaCopias(const QStringList &nomes, const QString &nome);
