// A text put into the outcrop's toponymy (180 characters) at its limit is
// counted as the database counts it (a pictograph is one character, though
// it takes two UTF-16 units) and cut between whole characters only (never
// half a pictograph, never a letter without its combining accent: a letter
// and its accent that fit only composed go in composed, "é" as one
// character); typed key by key it comes out as pasted; then saved by the
// window and read back as stored. The same on a stored outcrop and on a new
// one: both roads count alike.
#include "Apoio.h"
#include "ApoioAfloramento.h"
#include "Colagem.h"
#include "Conexoes.h"
#include "GanchosAfloramento.h"
#include "RegistroAfloramento.h"
#include "SessaoUsuario.h"
#include "Teclado.h"
#include "frmAfloramento.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <memory>

namespace {
const qint64 kFolhaDemo = 206232130; // the DEMO user's base sheet

const QString kRosto = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
const QString kEAgudoDecomposto = QStringLiteral("e\u0301"); // "é" as a letter and its accent
const QString kAnilDecomposto = QStringLiteral("a\u0303");   // "ã" likewise

QString repete(const QString &s, int n) { return s.repeated(n); }

// Typing through an input method (how a pictograph or a composed letter is
// typed): one commit per character, a letter with its accents (porLetra), or
// per code point, the accent after its letter.
void digitaPorMetodo(QWidget *caixa, const QString &texto, bool porLetra)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, texto);
    qsizetype de = 0;
    const auto commit = [caixa](const QString &s) {
        QInputMethodEvent e;
        e.setCommitString(s);
        QApplication::sendEvent(caixa, &e);
    };
    for (qsizetype ate = f.toNextBoundary(); ate > 0; ate = f.toNextBoundary()) {
        const QString letra = texto.mid(de, ate - de);
        if (porLetra) {
            commit(letra);
        } else {
            for (qsizetype i = 0; i < letra.size(); ++i) {
                const qsizetype n = letra.at(i).isHighSurrogate() ? 2 : 1;
                commit(letra.mid(i, n));
                i += n - 1;
            }
        }
        de = ate;
    }
}

// Ways in besides the clipboard's and a drop's.
constexpr int kMetodoPorLetra = -1;
constexpr int kMetodoPorPonto = -2;
} // namespace

class TstColagemCaracteres : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<MessageRecorder> m_rec;

private slots:
    void initTestCase()
    {
        Forms::setFimDoPrograma([] {});
        registraJanelasAfloramento();
    }
    void init()
    {
        m_pasta = std::make_unique<PastaTeste>(true, true);
        m_rec = std::make_unique<MessageRecorder>();
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QString::number(kFolhaDemo);
        ganchosAfloramento() = {};
    }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_rec.reset();
        m_pasta.reset();
    }

    void toponimia_data();
    void toponimia();
};

void TstColagemCaracteres::toponimia_data()
{
    QTest::addColumn<bool>("novo"); // a new outcrop, or the stored AR-0001 changed
    QTest::addColumn<int>("modo");  // colagem::Modo, or typed through an input method
    QTest::addColumn<QString>("posto");
    QTest::addColumn<QString>("gravado");

    const QString a180 = repete(QStringLiteral("a"), 180);
    const QString a179 = repete(QStringLiteral("a"), 179);
    const QString a178 = repete(QStringLiteral("a"), 178);
    const QList<std::tuple<const char *, QString, QString>> textos{
        {"pictograma no último lugar", a179 + kRosto + QStringLiteral("bbb"), a179 + kRosto},
        {"200 pictogramas", repete(kRosto, 200), repete(kRosto, 180)},
        {"dois pictogramas e 180 letras", repete(kRosto, 2) + a180, repete(kRosto, 2) + a178},
        // The 180th place holds "é" composed: one character, as "é" is typed
        // on most keyboards.
        {"acento decomposto no último lugar", a179 + kEAgudoDecomposto + QStringLiteral("z"),
         a179 + QStringLiteral("\u00e9")},
        {"acento decomposto no limite", a178 + kEAgudoDecomposto + QStringLiteral("xyz"), a178 + kEAgudoDecomposto},
        {"letra composta no limite", a179 + QStringLiteral("\u00e9z"), a179 + QStringLiteral("\u00e9")},
        // No letter "x" with an acute accent of its own: the two go together.
        {"acento sem letra composta sem lugar", a179 + QStringLiteral("x\u0301"), a179},
        // The accent of a letter left out is left out with it, not put on
        // the letter before.
        {"acento da letra que não coube", a180 + kAnilDecomposto, a180},
        {"100 letras decompostas", repete(kAnilDecomposto, 100), repete(kAnilDecomposto, 90)},
    };
    const QList<std::pair<int, const char *>> modos{{int(colagem::Modo::CtrlV), "Ctrl+V"},
                                                    {int(colagem::Modo::Menu), "menu"},
                                                    {int(colagem::Modo::Arrasta), "arrastado"},
                                                    {int(colagem::Modo::Digita), "tecla a tecla"},
                                                    {kMetodoPorLetra, "digitado"},
                                                    {kMetodoPorPonto, "digitado, acento após a letra"}};
    for (const bool novo : {false, true})
        for (const auto &[nome, posto, gravado] : textos)
            for (const auto &[modo, comoPosto] : modos)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                             .arg(novo ? QStringLiteral("novo") : QStringLiteral("gravado"),
                                                  QLatin1String(nome), QLatin1String(comoPosto))))
                    << novo << modo << posto << gravado;
}

void TstColagemCaracteres::toponimia()
{
    QFETCH(bool, novo);
    QFETCH(int, modo);
    QFETCH(QString, posto);
    QFETCH(QString, gravado);
    frmAfloramento *f = nullptr;
    if (novo) {
        f = &abreAfloramentoNovo();
        preencheAfloramentoValido(*f);
        f->mostra();
    } else {
        frmAfloramento::pk = cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP FROM BV_CADASTRO_LOCALIZACAO "
                                                               "WHERE AFLO_CAMPO = 'AR-0001'"))
                                 ->toLongLong();
        f = &Forms::get<frmAfloramento>();
        f->mostra();
        f->Alterar();
    }
    QVERIFY(f->emEdicao());
    QCOMPARE(limiteDigitacao(f->txtToponimia), 180);
    QLineEdit *c = f->txtToponimia;
    c->setFocus();
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Backspace);
    QVERIFY(c->text().isEmpty());
    if (modo < 0)
        digitaPorMetodo(c, posto, modo == kMetodoPorLetra);
    else
        QVERIFY(colagem::poe(c, colagem::Modo(modo), posto));
    QCOMPARE(c->text(), gravado);
    QCOMPARE(caracteres(c->text()), qMin<qsizetype>(caracteres(gravado), 180));
    QVERIFY2(f->Confirmar(), qPrintable(m_rec->textos().join(QLatin1Char('|'))));
    const qint64 aflo = frmAfloramento::pk;
    QVERIFY(aflo > 0);
    db::Statement linha = cnPrincipal.query(QStringLiteral("SELECT TOPONIMIA, length(TOPONIMIA) FROM BV_CADASTRO_LOCALIZACAO "
                                                           "WHERE COD_AFLORAMENTO_TEMP = ?1"),
                                            {aflo});
    QVERIFY(linha.next());
    QCOMPARE(linha.text(0), gravado);
    QVERIFY(linha.int64(1) <= 180);
}

QTEST_MAIN(TstColagemCaracteres)
#include "tst_colagem_caracteres.moc"
