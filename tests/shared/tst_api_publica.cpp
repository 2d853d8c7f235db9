// Both programs run on Qt's public API alone, so that a Qt of another patch
// release (the updater ships Zorv to machines it does not know) never meets
// code built against Qt's private structures: the built programs import no
// hook of Qt's internals, and no source or build file asks for Qt's private
// headers or modules.
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// What a program on Qt's private API shows, as patterns. Each is spelled in
// pieces so that this file, which must name them, is no hit for a search
// of the tree.
const char *const kCallback = "QInternal::register" "Callback";             // Qt's event callback
const char *const kEspia = "qt_register_signal_" "spy_callbacks";           // its signal spy
const char *const kPrivados = "QObject" "Private|QThread" "Data|Qt_6_" "PRIV" "ATE_API"; // its private objects
const char *const kCabecalho = "#\\s*include\\s*[<\"]Qt\\w*/" "priv" "ate/"; // a private header
const char *const kModulo = "Qt6::\\w+" "Priv" "ate\\b";                       // a private module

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
        int lidos = 0;
        QStringList achados;
        for (const char *pasta : {"shared", "zorv", "atualizabrelvo", "tests", "bench"}) {
            QDirIterator it(QStringLiteral(BRELVO_FONTES "/") + QLatin1String(pasta), QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString arquivo = it.next();
                if (!arquivo.contains(QRegularExpression(QStringLiteral("\\.(cpp|h|txt|cmake)$"))))
                    continue;
                QFile f(arquivo);
                QVERIFY(f.open(QIODevice::ReadOnly));
                ++lidos;
                const QString texto = QString::fromUtf8(f.readAll());
                const QRegularExpressionMatch m = privado.match(texto);
                if (m.hasMatch())
                    achados << QStringLiteral("%1: %2").arg(arquivo, m.captured());
            }
        }
        QVERIFY2(lidos > 100, "as fontes não foram achadas");
        QVERIFY2(achados.isEmpty(), qPrintable(achados.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstApiPublica)
#include "tst_api_publica.moc"
