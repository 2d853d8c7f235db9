// Qt's own texts in Portuguese: a text box's context menu, as the user opens
// it on a window, reads in Portuguese from the program folder's copy alone,
// falls back to Qt's translations folder, and stays English with neither.

#include "TraducaoQt.h"

#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>
#include <stdexcept>

namespace {

const QStringList kPortugues{QStringLiteral("&Desfazer"), QStringLiteral("&Refazer"), QStringLiteral("Recor&tar"),
                             QStringLiteral("&Copiar"),   QStringLiteral("C&olar"),   QStringLiteral("Excluir"),
                             QStringLiteral("Selecionar tudo")};
const QStringList kIngles{QStringLiteral("&Undo"), QStringLiteral("&Redo"),   QStringLiteral("Cu&t"),
                          QStringLiteral("&Copy"), QStringLiteral("&Paste"),  QStringLiteral("Delete"),
                          QStringLiteral("Select All")};

// The texts of the context menu a right click opens on a line edit of a
// shown window (the shortcut after a tab left out), read while the menu is
// on screen.
QStringList menuDeContexto()
{
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Geólogo"));
    auto *layout = new QVBoxLayout(&janela);
    auto *txt = new QLineEdit(QStringLiteral("AR-0001"), &janela);
    layout->addWidget(txt);
    janela.resize(320, 80);
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela))
        return {QStringLiteral("janela não apareceu")};
    const QPoint ponto = txt->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, txt->mapToGlobal(ponto));
    QApplication::sendEvent(txt, &e);
    // The line edit pops its menu up and returns; read it once it is on screen.
    QMenu *menu = nullptr;
    const QDeadlineTimer prazo(10000);
    while (!(menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) && !prazo.hasExpired())
        QTest::qWait(10);
    if (!menu)
        return {QStringLiteral("o menu não apareceu")};
    QStringList textos;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            textos << a->text().section(QLatin1Char('\t'), 0, 0);
    menu->close();
    return textos;
}

} // namespace

class TstTraducaoQt : public QObject {
    Q_OBJECT
    QTranslator *m_instalado = nullptr;

    void remove()
    {
        if (m_instalado) {
            QCoreApplication::removeTranslator(m_instalado);
            delete m_instalado;
            m_instalado = nullptr;
        }
    }

private slots:
    void cleanup() { remove(); }

    void menuDeContexto_data()
    {
        QTest::addColumn<bool>("copia");       // the program folder carries the translation
        QTest::addColumn<bool>("estragada");   // ... but the file there is damaged
        QTest::addColumn<bool>("doSistema");   // Qt's translations folder may be used
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("só a pasta do programa") << true << false << false << kPortugues;
        QTest::newRow("pasta e sistema") << true << false << true << kPortugues;
        QTest::newRow("pasta sem tradução, sistema") << false << false << true << kPortugues;
        QTest::newRow("tradução estragada, sistema") << true << true << true << kPortugues;
        QTest::newRow("tradução estragada, sem sistema") << true << true << false << kIngles;
        QTest::newRow("nenhuma") << false << false << false << kIngles;
    }
    void menuDeContexto()
    {
        QFETCH(bool, copia);
        QFETCH(bool, estragada);
        QFETCH(bool, doSistema);
        QFETCH(QStringList, textos);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        if (copia)
            copiaTraducaoQt(pasta.path());
        if (estragada) {
            QFile f(QDir(pasta.path()).filePath(QStringLiteral("traducoes/qtbase_pt_BR.qm")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("not a translation");
        }
        m_instalado = instalaTraducaoQt(pasta.path(), doSistema);
        QCOMPARE(m_instalado != nullptr, textos == kPortugues);
        // With the folder's own copy, the translation is that file.
        if (copia && !estragada)
            QCOMPARE(QFileInfo(m_instalado->filePath()).absolutePath(),
                     QFileInfo(QDir(pasta.path()).filePath(kPastaTraducoes)).absoluteFilePath());
        QCOMPARE(::menuDeContexto(), textos);
    }

    // The program folder gets the files Qt's translations folder has; a
    // damaged copy is replaced, an equal one kept; a source without them is
    // an error, not a folder silently left English.
    void copia()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        copiaTraducaoQt(pasta.path());
        const QString sistema = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const QString &nome : arquivosTraducaoQt()) {
            QFile a(QDir(pasta.path()).filePath(kPastaTraducoes + QLatin1Char('/') + nome));
            QFile b(QDir(sistema).filePath(nome));
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QCOMPARE(a.readAll(), b.readAll());
        }
        const QString qm = QDir(pasta.path()).filePath(QStringLiteral("traducoes/qtbase_pt_BR.qm"));
        {
            QFile f(qm);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        // Another process's copy under way beside it is neither written into
        // nor taken nor removed.
        const QString doOutro = qm + QStringLiteral(".novo");
        {
            QFile f(doOutro);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("do outro") == 8);
        }
        const QStringList antes = QDir(QFileInfo(qm).path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        copiaTraducaoQt(pasta.path());
        QCOMPARE(QFileInfo(qm).size(), QFileInfo(QDir(sistema).filePath(QStringLiteral("qtbase_pt_BR.qm"))).size());
        QFile outro(doOutro);
        QVERIFY(outro.open(QIODevice::ReadOnly));
        QCOMPARE(outro.readAll(), QByteArray("do outro"));
        // Nothing of its own left either.
        QCOMPARE(QDir(QFileInfo(qm).path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), antes);

        QTemporaryDir vazia;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, copiaTraducaoQt(pasta.path(), vazia.path()));
        QVERIFY(QFile::exists(qm));  // the good copy stays
    }
};

QTEST_MAIN(TstTraducaoQt)
#include "tst_traducao_qt.moc"
