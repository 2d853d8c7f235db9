#pragma once
// Photos of the illustrations (outcrop and thin section alike): the rules for
// the program's fotos/ folder and the small file browser of their windows.

#include "platform/ArquivoNovo.h"

#include <QString>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;

namespace fotos {

// The program folder's photo folder.
QString pasta();

// A stored name must be a bare file name inside fotos/: no folder part, no
// drive, not "." or "..".
bool nomeValido(const QString &nome);

// Full path of a stored name; throws std::invalid_argument for a name that
// is not a bare file name.
QString caminho(const QString &nome);

// A chosen photo on its way into fotos/ for a save.
struct FotoTrazida {
    QString origem;  // the chosen file's name
    QString nome;    // the name in fotos/ to store
    // The copy under the save's own name, until colocaFoto names it; gone
    // with the object (a given-up or failed save leaves nothing of it).
    std::unique_ptr<ArquivoNovo> copia;
};

// Before a save, outside its transaction: a file of fotos/ of the chosen
// photo's name (or "nome_2.jpg", "nome_3.jpg"...) that holds the same
// photo (or is the chosen file itself) is reused; otherwise the photo is
// copied under a hidden name of the save's own in fotos/ (with the
// folder's sharing), which nobody else sees or takes, and `nome` is the
// first free name. A file of fotos/ is never replaced. Throws
// ArquivoSemPermissao (Mensagens.h) naming the photo's file in fotos/ when
// fotos/ takes no file of this user, std::runtime_error when the photo or
// fotos/ is missing or the copy fails.
FotoTrazida preparaFoto(const QString &origem);

// Inside the save's write transaction, just before its commit: names the
// copy in fotos/ (the first name no file has, or one another user's save
// named meanwhile with the same photo) and returns the name to store.
// Nothing to do for a reused file. Names made are never removed: another
// user's save may reuse them at once.
QString colocaFoto(FotoTrazida &foto);

// Both at once (a photo brought in outside a save): the name to store;
// `copiada` says whether this call made the file.
QString trazParaFotos(const QString &origem, bool *copiada = nullptr);

} // namespace fotos

// Places, folders and .jpg files of one folder. It keeps its own folder:
// nothing here changes the process's current folder.
class NavegadorFotos : public QWidget {
    Q_OBJECT
public:
    explicit NavegadorFotos(QWidget *parent = nullptr);

    QComboBox *DriveList;   // places: the program's fotos/, the home folder, the drives
    QLabel *lblPasta;       // the folder shown
    QListWidget *DirList;   // ".." and the subfolders; activating one enters it
    QListWidget *FileList;  // the folder's .jpg files

    QString pastaAtual() const { return m_pasta; }
    // Shows a folder (a folder that does not exist leaves the browser as it was).
    bool setPasta(const QString &pasta);
    // Makes the file of that name current when the folder holds it.
    bool selecionaArquivo(const QString &nome);
    // The current file's name ("" without one) and its full path.
    QString arquivo() const;
    QString caminhoArquivo() const;

signals:
    // The current file changed: its full path, or "" when none is current.
    void arquivoMudou(const QString &caminho);
    void pastaMudou(const QString &pasta);

private:
    void entra(const QString &nome);
    QString m_pasta;
};
