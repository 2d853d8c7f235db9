#pragma once
// A file a step makes in a folder several users share, written under a name
// of the step's own and given its real name only when the step commits. A
// give-up or a failure before that removes only the step's own name: never
// a file of the real name, which another user may have made or taken
// meanwhile. Made with its folder's sharing (Partilha), which the real name
// keeps.

#include <QString>

class ArquivoNovo {
public:
    // Makes an empty file beside `destino` under a hidden name no other
    // process uses (partilha::criaArquivoProprio); erro() tells a failure.
    explicit ArquivoNovo(const QString &destino);
    // The step's own name goes, with SQLite's journals of it; a name the
    // file was given by coloca() stays.
    ~ArquivoNovo();
    ArquivoNovo(const ArquivoNovo &) = delete;
    ArquivoNovo &operator=(const ArquivoNovo &) = delete;

    // 0, or the errno of the making (nothing left behind).
    int erro() const { return m_erro; }
    // The step's own name (write here), and the name it is for.
    QString caminho() const { return m_caminho; }
    QString destino() const { return m_destino; }

    // Gives the file the name `nome` (a path in the same folder; destino()
    // when empty) unless a file has that name already: 0, EEXIST (that file
    // stays as it is), or the errno of a failure. The file must be closed
    // by then.
    int coloca(const QString &nome = {});
    // Gives the file the name destino() in place of the file that has it
    // (a newer version of a file all users share): 0 or the errno.
    int substitui();
    // The name coloca() gave it, or empty.
    QString colocado() const { return m_colocado; }

private:
    QString m_destino;
    QString m_caminho;
    QString m_colocado;
    int m_erro = 0;
    bool m_proprioExiste = false;
};

// Puts `conteudo` at `destino` as a file of its folder's sharing: written
// under a name of this call's own (ArquivoNovo), flushed, and given its
// name in one step, over a file there when `substituir` (a reader finds the
// old file or the new one, whole), else never (EEXIST, that file as it
// was). 0, or the errno of the failure (nothing left behind).
int gravaArquivoNovo(const QString &destino, const QByteArray &conteudo, bool substituir = true);

// Renames `de` to `para` unless a file has that name (EEXIST): a hard link
// and the old name's removal where the file system has them, else a rename
// that refuses to replace. 0 or the errno.
int nomeiaSemSubstituir(const QString &de, const QString &para);
