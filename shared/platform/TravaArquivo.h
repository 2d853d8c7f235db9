#pragma once
// A file owned by the process that holds a lock on it: the system lets the
// lock go when its holder ends, however it ends, so a file whose lock anyone
// can take is a leftover, whoever made it and whatever its name says. The
// lock is advisory (flock on Unix), apart from SQLite's own locks.

#include <QString>

class TravaArquivo {
public:
    TravaArquivo() = default;
    ~TravaArquivo() { solta(); }
    TravaArquivo(const TravaArquivo &) = delete;
    TravaArquivo &operator=(const TravaArquivo &) = delete;

    // Creates the file (never over an existing one) with its folder's
    // sharing (Partilha.h) and holds its lock. 0, or the errno of the failure.
    int cria(const QString &caminho);
    // Takes the lock of an existing file when nobody holds it, without
    // waiting. False when another holds it or the file cannot be opened.
    bool tomaSeLivre(const QString &caminho);
    // Whether the file at `caminho` is still the one locked (not deleted
    // or replaced meanwhile).
    bool eDoCaminho(const QString &caminho) const;
    bool travada() const { return m_fd >= 0; }
    // Lets the lock go. Closing this descriptor while SQLite has the same
    // file open would drop SQLite's own locks on it: let go only after
    // every connection to the file is closed.
    void solta();

private:
    int m_fd = -1;
};
