#pragma once
// Photos of the illustrations (outcrop and thin section alike): the rules for
// the program's fotos/ folder and the small file browser of their windows.

#include <QString>
#include <QWidget>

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

// Brings a chosen photo into fotos/ and returns the name to store. A name not
// yet in fotos/ is copied under that name; a file of that name with the same
// content (or the chosen file itself) is reused without copying; a file of
// that name with other content is never replaced: the photo is copied under
// the first free name "nome_2.jpg", "nome_3.jpg"... (or reuses one of them
// that already holds the same content). A copy is a new file with the
// folder's sharing (every user of a shared program folder may handle it);
// `copiada` says whether this call made it. Throws ArquivoSemPermissao
// (Mensagens.h) when fotos/ takes no file of this user, std::runtime_error
// when the photo or fotos/ is missing or the copy fails.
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
