// Takes the manual's pictures: the real windows of the program on the demo
// data, each saved as <saída>/<arquivo>.png (the pictures for review in
// <saída>/revisao/). The demo program folder is made
// in a temporary directory from the schema folder; nothing else is touched.
// Usage: capturas <pasta db> <pasta de saída>
// Run under a display of the laptop size the manual shows (the build runs it
// under Xvfb at 1366x768); QT_QPA_PLATFORM=offscreen works as well.

#include "Conexoes.h"
#include "CriaBanco.h"
#include "Form.h"
#include "PastaPrograma.h"
#include "RoteiroCapturas.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <exception>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments();
    QTextStream erro(stderr);
    if (args.size() != 3) {
        erro << "uso: capturas <pasta db> <pasta de saída>\n";
        return 2;
    }
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/Brelvo-XXXXXX"));
    const QDir saida(args[2]);
    if (!pasta.isValid() || !QDir().mkpath(saida.filePath(QStringLiteral("revisao")))) {
        erro << "capturas: não foi possível criar as pastas de trabalho\n";
        return 1;
    }
    try {
        preparaPastaPrograma(pasta.path(), args[1], true);
    } catch (const std::exception &e) {
        erro << "capturas: " << e.what() << "\n";
        return 1;
    }
    // The animations and pictures the windows load from the program folder.
    const QDir imagens(QDir(args[1]).filePath(QStringLiteral("../images")));
    for (const QString &nome : imagens.entryList(QDir::Files))
        QFile::copy(imagens.filePath(nome), QDir(pasta.path()).filePath(QStringLiteral("images/") + nome));
    setPastaPrograma(pasta.path());
    ConectaPrincipal();
    ConectaRecMin();
    ConectaPetrografia();
    Forms::setFimDoPrograma([] {});

    QStringList naoGravadas;
    const ResultadoRoteiro r = percorreRoteiro([&](const QString &arquivo, QWidget *janela) {
        if (!janela->grab().save(saida.filePath(arquivo), "PNG"))
            naoGravadas << arquivo;
    });
    // The warning about the machine's regional settings is expected on a
    // machine that is not set for Brazil; any other box is a wrong turn.
    for (const QString &c : r.caixas) {
        if (c != frmMain::kRegional)
            erro << "capturas: caixa de mensagem no caminho: "
                 << QString(c).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
    }
    for (const QString &f : r.falhas + naoGravadas)
        erro << "capturas: " << f << "\n";
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    return r.falhas.isEmpty() && naoGravadas.isEmpty() ? 0 : 1;
}
