// A write as a step of the user: with the file free it is stored; given up
// (the wait box's "Cancelar", the bound) nothing of it stays and its caller
// is told so; started inside another step's wait, or after its command gave
// up, it does not run. The bound's box of a command comes when the command
// ends, not when its part does. "Another user" is a second connection
// holding brelvo.db (recmin.db for the other step's wait).
#include "AplicacaoDeTeste.h"
#include "ApoioEspera.h"
#include "ComandoDeEscrita.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <optional>

using namespace percurso_teste;

namespace {

enum class Preso {
    Livre,       // brelvo.db free
    Cancelar,    // brelvo.db held; the wait box's "Cancelar"
    Limite,      // brelvo.db held past the bound
    OutraEspera, // written from a timer while a read waits for recmin.db to the bound
    JaDesistido, // a first part of the command given up, the second on a free file
};
enum class Forma { Sozinha, Gravacao, Exportacao };

QString nativo(const QString &arquivo) { return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()); }

int linhas()
{
    return int(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM T_ESCRITA"))->toLongLong());
}

} // namespace

Q_DECLARE_METATYPE(Preso)
Q_DECLARE_METATYPE(Forma)
Q_DECLARE_METATYPE(Escrita)

class TstComandoEscrita : public QObject, CasoNaPasta {
    Q_OBJECT

private slots:
    void initTestCase() { iniciaPercurso(); }
    void init() { iniciaCaso(); }
    void cleanup() { encerraCaso(); }

    void escrita_data()
    {
        QTest::addColumn<Preso>("preso");
        QTest::addColumn<Forma>("forma");
        QTest::addColumn<Escrita>("esperado");
        QTest::addColumn<int>("gravadas");
        // The boxes when the part has returned, and when the command has ended
        // (naming brelvo.db or recmin.db by its whole path).
        QTest::addColumn<QStringList>("caixasNaParte");
        QTest::addColumn<QStringList>("caixasNoFim");
        const QStringList nada;
        const QStringList gravacao{kMsgBancoOcupado.arg(QStringLiteral("<brelvo>"))};
        const QStringList exportacao{kMsgBancoOcupadoExportacao.arg(QStringLiteral("<brelvo>"))};
        QTest::newRow("livre") << Preso::Livre << Forma::Sozinha << Escrita::Feita << 2 << nada << nada;
        QTest::newRow("livre, comando") << Preso::Livre << Forma::Exportacao << Escrita::Feita << 2 << nada << nada;
        QTest::newRow("Cancelar") << Preso::Cancelar << Forma::Sozinha << Escrita::Desistida << 0 << nada << nada;
        QTest::newRow("Cancelar, comando") << Preso::Cancelar << Forma::Gravacao << Escrita::Desistida << 0 << nada << nada;
        QTest::newRow("limite") << Preso::Limite << Forma::Sozinha << Escrita::Desistida << 0 << gravacao << gravacao;
        QTest::newRow("limite, comando") << Preso::Limite << Forma::Gravacao << Escrita::Desistida << 0 << nada << gravacao;
        QTest::newRow("limite, exportação")
            << Preso::Limite << Forma::Exportacao << Escrita::Desistida << 0 << nada << exportacao;
        // The read that waited is told as a read, not as a write.
        const QStringList leitura{kMsgBancoOcupadoLeitura.arg(QStringLiteral("<recmin>"))};
        QTest::newRow("dentro de outra espera")
            << Preso::OutraEspera << Forma::Sozinha << Escrita::NaoFeita << 0 << leitura << leitura;
        QTest::newRow("depois da desistência do comando")
            << Preso::JaDesistido << Forma::Gravacao << Escrita::Desistida << 0 << nada << nada;
    }

    void escrita()
    {
        QFETCH(Preso, preso);
        QFETCH(Forma, forma);
        QFETCH(Escrita, esperado);
        QFETCH(int, gravadas);
        QFETCH(QStringList, caixasNaParte);
        QFETCH(QStringList, caixasNoFim);
        for (QStringList *caixas : {&caixasNaParte, &caixasNoFim})
            for (QString &t : *caixas)
                t.replace(QStringLiteral("<brelvo>"), nativo(cnPrincipal.path()))
                    .replace(QStringLiteral("<recmin>"), nativo(cnRecMin.path()));

        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        const bool noLimite = preso == Preso::Limite || preso == Preso::OutraEspera;
        const QScopedValueRollback<int> limite(db::esperaLockMs, noLimite ? 800 : db::esperaLockMs);
        cnPrincipal.exec(QStringLiteral("CREATE TABLE T_ESCRITA (N INTEGER)"));
        int vezes = 0;
        // Two rows in one transaction: a part given up keeps neither.
        const auto parte = [&vezes] {
            ++vezes;
            db::Transaction t(cnPrincipal);
            cnPrincipal.exec(QStringLiteral("INSERT INTO T_ESCRITA VALUES (1)"));
            cnPrincipal.exec(QStringLiteral("INSERT INTO T_ESCRITA VALUES (2)"));
            t.commit();
        };
        rec->limpa();

        std::optional<Escrita> fim;
        QStringList naParte;
        {
            std::optional<ComandoDeEscrita> comando;
            if (forma != Forma::Sozinha)
                comando.emplace(forma == Forma::Exportacao ? TipoDeEscrita::Exportacao : TipoDeEscrita::Gravacao);
            const auto escreve = [&] { return comando ? comando->escreve(parte) : escreveNoPasso(parte); };
            std::optional<OutroUsuario> outro;
            std::optional<CancelaEsperas> cancela;
            if (preso != Preso::Livre && preso != Preso::OutraEspera)
                outro.emplace(cnPrincipal.path());
            if (preso == Preso::Cancelar || preso == Preso::JaDesistido)
                cancela.emplace();
            if (preso == Preso::JaDesistido) {
                QCOMPARE(escreve(), Escrita::Desistida);
                cancela.reset();
                outro.reset();
                vezes = 0;
            }
            if (preso == Preso::OutraEspera) {
                OutroUsuario leitura(cnRecMin.path());
                QTimer::singleShot(300, [&] { fim = escreve(); });
                const std::optional<qint64> lido = leOuDesiste(
                    [] { return cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM BB_PROCESSO"))->toLongLong(); });
                QVERIFY(!lido.has_value());
                QVERIFY(fim.has_value());
            } else {
                fim = escreve();
            }
            naParte = rec->textos();
        }

        QCOMPARE(*fim, esperado);
        QCOMPARE(linhas(), gravadas);
        if (preso == Preso::OutraEspera || preso == Preso::JaDesistido)
            QCOMPARE(vezes, 0);
        QCOMPARE(naParte, caixasNaParte);
        QCOMPARE(rec->textos(), caixasNoFim);
    }
};

BRELVO_TEST_MAIN(TstComandoEscrita)
#include "tst_comando_escrita.moc"
