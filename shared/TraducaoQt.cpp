#include "TraducaoQt.h"

#include "platform/ArquivoNovo.h"
#include "platform/Partilha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <stdexcept>

namespace {

// qtbase holds every text Qt Widgets draws; its pt_BR catalogue depends on
// no other file.
const QString kBase = QStringLiteral("qtbase_pt_BR");

QString pastaSistema() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

} // namespace

QStringList arquivosTraducaoQt() { return {kBase + QStringLiteral(".qm")}; }

QTranslator *instalaTraducaoQt(const QString &pastaPrograma, bool doSistema)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    QStringList pastas{QDir(pastaPrograma).filePath(kPastaTraducoes)};
    if (doSistema)
        pastas << pastaSistema();
    for (const QString &pasta : pastas) {
        auto *t = new QTranslator(app);
        if (t->load(kBase, pasta) && QCoreApplication::installTranslator(t))
            return t;
        delete t;
    }
    return nullptr;
}

void copiaTraducaoQt(const QString &pastaPrograma, const QString &origem)
{
    const QDir de(origem.isEmpty() ? pastaSistema() : origem);
    const QDir para(QDir(pastaPrograma).filePath(kPastaTraducoes));
    // With the program folder's sharing, as the program makes its folders.
    if (partilha::criaPasta(para.path()) != 0)
        throw std::runtime_error("não foi possível criar " + para.path().toStdString());
    for (const QString &nome : arquivosTraducaoQt()) {
        QFile fonte(de.filePath(nome));
        if (!fonte.open(QIODevice::ReadOnly))
            throw std::runtime_error("tradução do Qt não encontrada: " + fonte.fileName().toStdString()
                                     + " (pacote qt6-translations-l10n)");
        const QByteArray dados = fonte.readAll();
        QFile alvo(para.filePath(nome));
        if (alvo.open(QIODevice::ReadOnly) && alvo.readAll() == dados)
            continue;
        alvo.close();
        // Written beside under a name of this call's own and renamed over,
        // so a cut copy never replaces a good file, and another user's copy
        // under way is neither written into nor removed.
        if (gravaArquivoNovo(alvo.fileName(), dados) != 0)
            throw std::runtime_error("não foi possível gravar " + alvo.fileName().toStdString());
    }
}
