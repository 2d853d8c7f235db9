// The manual's pictures: the road that takes them runs on the demo data, and
// every window the manual pictures opens there, is on screen when taken and
// shows something. Renaming a button, breaking an opener or removing a
// window the manual shows fails here, before the build's picture step does.
// The pictures for review the road takes besides are held to the same: each
// one of the window it names, on screen and drawn, and none of them in the
// manual.

#include "Apoio.h"
#include "Form.h"
#include "RoteiroCapturas.h"
#include "frmMain.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <QtTest>
#include <memory>

namespace {

struct Vista {
    QString janela;
    QString titulo;
    bool visivel = false;
    QImage imagem;
};

// The pictures the manual names, in the order it names them.
QStringList figurasDoManual()
{
    QFile f(QStringLiteral(BRELVO_MANUAL_MD));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    const QRegularExpression re(QStringLiteral(R"(!\[[^\]]*\]\(capturas/([^)\s]+)\))"));
    for (auto it = re.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

// More than one colour: a window that drew nothing gives one.
bool temConteudo(const QImage &img)
{
    if (img.isNull())
        return false;
    const QRgb primeiro = img.pixel(0, 0);
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            if (img.pixel(x, y) != primeiro)
                return true;
    return false;
}

} // namespace

class TstManualCapturas : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> m_pasta;
    ResultadoRoteiro m_resultado;
    QHash<QString, Vista> m_vistas;

private slots:
    void initTestCase()
    {
        m_pasta = std::make_unique<PastaTeste>(true, true);
        Forms::setFimDoPrograma([] {});
        m_resultado = percorreRoteiro([this](const QString &arquivo, QWidget *janela) {
            m_vistas.insert(arquivo, {janela->objectName(), janela->windowTitle(), janela->isVisible(), janela->grab().toImage()});
        });
    }
    void cleanupTestCase()
    {
        Forms::setFimDoPrograma({});
        m_pasta.reset();
    }

    // The whole road ran: no picture missed, and no box but the warning about
    // the machine's regional settings (a box on the road is a wrong turn).
    void roteiroInteiro()
    {
        QVERIFY2(m_resultado.falhas.isEmpty(), qPrintable(m_resultado.falhas.join(QLatin1Char('\n'))));
        QStringList inesperadas = m_resultado.caixas;
        inesperadas.removeAll(frmMain::kRegional);
        QVERIFY2(inesperadas.isEmpty(), qPrintable(inesperadas.join(QStringLiteral(" | "))));
        QCOMPARE(m_resultado.tiradas.size(), capturasDoRoteiro().size() + capturasDeRevisao().size());
    }

    void figuraDoManual_data()
    {
        QTest::addColumn<QString>("arquivo");
        const QStringList figuras = figurasDoManual();
        QVERIFY2(figuras.size() >= 20, "o manual mostra poucas janelas");
        for (const QString &f : figuras)
            QTest::newRow(qPrintable(f)) << f;
    }
    // Each picture the manual names is one the road takes, of the window the
    // road names, on screen and drawn when it was taken.
    void figuraDoManual()
    {
        QFETCH(QString, arquivo);
        QString janela;
        for (const Captura &c : capturasDoRoteiro())
            if (c.arquivo == arquivo)
                janela = c.janela;
        QVERIFY2(!janela.isEmpty(), "nenhuma janela do roteiro tira esta figura");
        QVERIFY2(m_vistas.contains(arquivo), qPrintable(QStringLiteral("a janela %1 não abriu").arg(janela)));
        const Vista v = m_vistas.value(arquivo);
        QCOMPARE(v.janela, janela);
        QVERIFY(v.visivel);
        QVERIFY(!v.titulo.isEmpty());
        QVERIFY(v.imagem.width() >= 200 && v.imagem.height() >= 100);
        QVERIFY(temConteudo(v.imagem));
    }

    // No picture is taken for nothing: each one the road takes for the manual
    // is in the manual, and a picture for review is not (the manual names
    // only its own); no file is taken twice.
    void todaFiguraNoManual()
    {
        const QStringList figuras = figurasDoManual();
        QSet<QString> arquivos;
        for (const Captura &c : capturasDoRoteiro()) {
            QVERIFY2(figuras.contains(c.arquivo), qPrintable(c.arquivo));
            QVERIFY2(!arquivos.contains(c.arquivo), qPrintable(c.arquivo));
            arquivos << c.arquivo;
        }
        for (const Captura &c : capturasDeRevisao()) {
            QVERIFY2(c.arquivo.startsWith(QStringLiteral("revisao/")), qPrintable(c.arquivo));
            QVERIFY2(!figuras.contains(c.arquivo), qPrintable(c.arquivo));
            QVERIFY2(!arquivos.contains(c.arquivo), qPrintable(c.arquivo));
            arquivos << c.arquivo;
        }
    }

    void figuraDeRevisao_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("janela");
        for (const Captura &c : capturasDeRevisao())
            QTest::newRow(qPrintable(c.arquivo)) << c.arquivo << c.janela;
    }
    // Each picture for review shows the window it names, on screen and drawn
    // (a splash has no title bar, so no title is asked for).
    void figuraDeRevisao()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, janela);
        QVERIFY2(m_vistas.contains(arquivo), qPrintable(QStringLiteral("a janela %1 não abriu").arg(janela)));
        const Vista v = m_vistas.value(arquivo);
        QCOMPARE(v.janela, janela);
        QVERIFY(v.visivel);
        QVERIFY(temConteudo(v.imagem));
    }

    // The review keeps every window it walks: one that dropped out of it (an
    // opener renamed, a list left unusable) fails here, not in a reviewer's
    // folder.
    void revisaoCobre_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *j : {"frmMain", "frmContato", "frmIncluir_Contato", "frmEstruturas", "frmIncluir_Estruturas",
                              "frmIlustracoes", "frmIncluir_Ilustracao", "frmGeom", "frmIncluir_Geom", "frmGanga",
                              "frmIncluir_Ganga", "frmMetalog", "frmIncluir_Metalog", "frmSubstancia",
                              "frmIncluir_Substancia", "frmIncluir_Recursos", "frmSubs_Complementos", "frmSubs_Reserva",
                              "frmReser_Teor", "frmSubs_Lavra", "frmSubs_Encaixante", "frmSubs_Classe", "frmSubs_Estrut",
                              "frmSubs_Textura", "frmSubs_Hidrotermal", "frmSubs_Producao", "frmProd_Teor",
                              "frmSubs_Hospedeira", "frmSubs_Assoc", "frmRochas_Complementos",
                              "frmRochas_AmostrasColetadas", "frmRochas_AnaliseAmostra", "frmRochas_TexturasdaRocha",
                              "frmRochas_EstruturasdaRocha", "frmRochas_AlteracoesdaRocha", "frmRochas_MineraisdaRocha",
                              "frmRochas_EnclavesdaRocha", "frmRochas_Metamorfismos", "frmRochas_Sedimentares",
                              "frmRochas_MarcaOndulada", "frmRochas_Fragmentarias", "frmRochas_ComposicaoFragmentos",
                              "frmMicro_Complementos", "frmMicro_FragGrao", "frmMicro_Textura", "frmMicro_Estrut",
                              "frmMicro_Deform", "frmMicro_Hidrotermal", "frmMicro_Petrogenese", "frmMicro_Minerais",
                              "frmMicro_Ilustracao", "frmMicro_Metamorfismo", "frmMicro_Sedimentar",
                              "frmMicro_FragMatriz", "frmClassificacao", "frmMineral_Complementos",
                              "frmMineral_Inclusao", "frmMineral_Forma", "frmMineral_Substituicao",
                              "frmMineral_Fenotipo", "frmMineral_Intercres", "frmMineral_Alteracao",
                              "frmMineral_Feldspato", "frmIncluir_MicroDefMineral", "frmMicroDefMineral",
                              "frmIncluir_MicroFragMatriz2", "frmMicroFragMatriz2", "frmIncluir_MicroFragMatriz",
                              "frmMicroFragMatriz", "frmSplash_Inicial", "frmSplash", "frmAtualizaBrelvo"})
            QTest::newRow(j) << QString::fromLatin1(j);
    }
    void revisaoCobre()
    {
        QFETCH(QString, janela);
        bool tirada = false;
        for (const Captura &c : capturasDeRevisao())
            tirada = tirada || (c.janela == janela && m_vistas.contains(c.arquivo));
        QVERIFY(tirada);
    }
};

QTEST_MAIN(TstManualCapturas)
#include "tst_manual_capturas.moc"
