// The updater. Its program folder is its own folder less "update_brelvo".
// For now it only shows its window; the download and swap come with the
// updater's own work.

#include "PastaPrograma.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDir pasta(QCoreApplication::applicationDirPath());
    if (pasta.dirName().compare(QStringLiteral("update_brelvo"), Qt::CaseInsensitive) == 0)
        pasta.cdUp();
    setPastaPrograma(pasta.absolutePath());

    QWidget janela;
    janela.setObjectName(QStringLiteral("frmAtualizaBrelvo"));
    janela.setWindowTitle(QStringLiteral("Atualiza Brelvo"));
    auto *layout = new QVBoxLayout(&janela);
    auto *rotulo = new QLabel(QStringLiteral("Atualizador do aplicativo Brelvo"), &janela);
    layout->addWidget(rotulo);
    janela.resize(360, 120);
    janela.show();
    return app.exec();
}
