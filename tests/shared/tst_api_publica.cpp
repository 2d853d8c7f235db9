// Both programs run on Qt's public API alone, so that a Qt of another patch
// release (the updater ships Zorv to machines it does not know) never meets
// code built against Qt's private structures: the built programs import no
// hook of Qt's internals, and no source or build file asks for Qt's private
// headers or modules. And where Qt hands control to the windows' code, a
// database failure stops at our own edge (db/Borda.h): the windows connect
// their signals through its slot wrapper and build validators on its base.
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <optional>

namespace {

// What a program on Qt's private API shows, as patterns. Each is spelled in
// pieces so that this file, which must name them, is no hit for a search
// of the tree.
const char *const kCallback = "QInternal::register" "Callback";             // Qt's event callback
const char *const kEspia = "qt_register_signal_" "spy_callbacks";           // its signal spy
const char *const kPrivados = "QObject" "Private|QThread" "Data|Qt_6_" "PRIV" "ATE_API"; // its private objects
const char *const kCabecalho = "#\\s*include\\s*[<\"]Qt\\w*/" "priv" "ate/"; // a private header
const char *const kModulo = "Qt6::\\w+" "Priv" "ate\\b";                       // a private module

// Every .cpp/.h/.txt/.cmake file under the folders, with its text; a file
// that cannot be read is there without one, so the scan says so.
QList<std::pair<QString, std::optional<QString>>> fontes(std::initializer_list<const char *> pastas)
{
    QList<std::pair<QString, std::optional<QString>>> lidas;
    for (const char *pasta : pastas) {
        QDirIterator it(QStringLiteral(BRELVO_FONTES "/") + QLatin1String(pasta), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            if (!arquivo.contains(QRegularExpression(QStringLiteral("\\.(cpp|h|txt|cmake)$"))))
                continue;
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly))
                lidas.append({arquivo, QString::fromUtf8(f.readAll())});
            else
                lidas.append({arquivo, std::nullopt});
        }
    }
    return lidas;
}

QRegularExpression proibidos(std::initializer_list<const char *> padroes)
{
    QStringList l;
    for (const char *p : padroes)
        l << QString::fromLatin1(p);
    return QRegularExpression(l.join(QLatin1Char('|')));
}

} // namespace

class TstApiPublica : public QObject {
    Q_OBJECT
private slots:
    void programasNaoImportamInternos_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::newRow("Zorv") << QStringLiteral(ZORV_ENTREGUE);
        QTest::newRow("AtualizaBrelvo") << QStringLiteral(ATUALIZADOR_ENTREGUE);
        QTest::newRow("Zorv de teste") << QStringLiteral(ZORV_TESTE);
    }
    void programasNaoImportamInternos()
    {
        QFETCH(QString, programa);
        QProcess objdump;
        objdump.start(QStringLiteral("objdump"), {QStringLiteral("-T"), QStringLiteral("-C"), programa});
        QVERIFY2(objdump.waitForFinished(120000), "objdump não terminou");
        QCOMPARE(objdump.exitCode(), 0);
        const QString simbolos = QString::fromUtf8(objdump.readAllStandardOutput());
        QVERIFY2(simbolos.contains(QLatin1String("QApplication::notify")), "a leitura dos símbolos não achou nada");
        static const QRegularExpression internos(proibidos({kCallback, kEspia, kPrivados}));
        const QRegularExpressionMatch m = internos.match(simbolos);
        QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("%1 importa %2").arg(programa, m.captured())));
    }

    void fontesSemCabecalhosPrivados()
    {
        static const QRegularExpression privado(proibidos({kCabecalho, kModulo, kEspia, kCallback}));
        const auto lidas = fontes({"shared", "zorv", "atualizabrelvo", "tests", "bench"});
        QVERIFY2(lidas.size() > 100, "as fontes não foram achadas");
        QStringList achados;
        for (const auto &[arquivo, texto] : lidas) {
            QVERIFY2(texto, qPrintable(arquivo + QStringLiteral(" não foi lido")));
            const QRegularExpressionMatch m = privado.match(*texto);
            if (m.hasMatch())
                achados << QStringLiteral("%1: %2").arg(arquivo, m.captured());
        }
        QVERIFY2(achados.isEmpty(), qPrintable(achados.join(QLatin1Char('\n'))));
    }

    // The program's windows connect no signal and derive no validator past
    // the edge: a failure a slot or a check lets out would unwind through
    // Qt's frames (the signal's other slots skipped).
    void janelasPelaBorda()
    {
        static const QRegularExpression direto(
            QStringLiteral("(?<![\\w.>:])(QObject::)?connect\\s*\\(|public\\s+QValidator\\b"));
        const auto lidas = fontes({"zorv"});
        QVERIFY2(lidas.size() > 50, "as fontes não foram achadas");
        QStringList achados;
        for (const auto &[arquivo, texto] : lidas) {
            QVERIFY2(texto, qPrintable(arquivo + QStringLiteral(" não foi lido")));
            QRegularExpressionMatchIterator it = direto.globalMatch(*texto);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                achados << QStringLiteral("%1:%2: %3")
                               .arg(arquivo)
                               .arg(texto->left(m.capturedStart()).count(QLatin1Char('\n')) + 1)
                               .arg(m.captured());
            }
        }
        QVERIFY2(achados.isEmpty(), qPrintable(achados.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstApiPublica)
#include "tst_api_publica.moc"
