// Times the main window's outcrop list on a large base sheet: the fill after
// login (MONTA_GRID + PREENCHE_GRID) and a field-number search, each against
// the same SELECT stepped directly through SQLite; prints the ratios and the
// process's peak memory with the full list on screen.
//
// Usage: bench_lista_afloramentos [rows per sheet, default 100000]

#include "ApoioBench.h"
#include "Grid.h"
#include "Senha.h"
#include "SessaoUsuario.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

using namespace bench;

namespace {

// The statement run to the end on a read-only connection of its own.
double consultaDireta(const QString &arquivo, const char *sql, const QVariantList &params, int *linhas)
{
    sqlite3 *bd = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &bd, SQLITE_OPEN_READONLY, nullptr);
    const QStringList consulta{QString::fromUtf8(sql)};
    const double s = segundos([&] { *linhas = direto(bd, consulta, params); });
    sqlite3_close(bd);
    return s;
}

long picoMemoriaKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int porFolha = argumento(argc, argv, 100000, 1);

    // The rows go in through a connection of their own before the program's open.
    Pasta pasta(false, false);
    const QString banco = pasta.banco();

    qint64 folhaUsuario = 0, outraFolha = 0;
    const double criacao = segundos([&] {
        db::Connection cn;
        cn.open(banco);
        auto f = cn.query(QStringLiteral("SELECT COD_FOLHA FROM BV_BB_BASE_CARTOGRAFICA ORDER BY COD_FOLHA LIMIT 2"));
        f.next();
        folhaUsuario = f.int64(0);
        f.next();
        outraFolha = f.int64(0);
        db::Transaction tr(cn);
        cn.exec(QStringLiteral("INSERT INTO BB_CENTRO_CUSTO (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (901, 2401, 'Bench')"));
        cn.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES ('BENCH', ?1, ?2)"),
                {hashSenha(QStringLiteral("bench")), folhaUsuario});
        db::Statement ins(cn, QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, COD_FOLHA, TOPONIMIA, "
                                             "COD_CENTRO_DE_CUSTO, LATITUDE, LONGITUDE) VALUES (?1, ?2, ?3, 901, '-20.1', '-43.9')"));
        // Interleave the two sheets, as outcrops of many users arrive.
        for (int i = 0; i < 2 * porFolha; ++i) {
            const QChar a(QLatin1Char(char('A' + i % 26)));
            const QChar b(QLatin1Char(char('A' + (i / 26) % 26)));
            ins.bind(1, QStringLiteral("%1%2-%3").arg(a).arg(b).arg(i % 10000, 4, 10, QLatin1Char('0')));
            ins.bind(2, i % 2 ? outraFolha : folhaUsuario);
            ins.bind(3, QStringLiteral("Afloramento de teste número %1, estrada vicinal").arg(i));
            ins.run();
            ins.reset();
        }
        tr.commit();
    });
    out() << "Banco: " << porFolha << " afloramentos na folha do usuário e " << porFolha << " em outra folha ("
          << QString::number(criacao, 'f', 1) << " s para criar)\n";

    pasta.conecta();

    // Login as the user would: the main window loads and fills its list.
    frmLogin &login = Forms::get<frmLogin>();
    login.txtUserName->setText(QStringLiteral("BENCH"));
    login.txtPassword->setText(QStringLiteral("bench"));
    const double primeiraCarga = segundos([&login] { login.cmdOK_Click(); });
    frmMain *m = Forms::loaded<frmMain>();
    if (!m) {
        out() << "o login falhou\n";
        return 1;
    }
    QCoreApplication::processEvents();

    const char *sqlFolha = "SELECT AFLO_CAMPO, COD_AFLORAMENTO_TEMP, TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO "
                           "WHERE COD_FOLHA = ?1 ORDER BY COD_AFLORAMENTO_TEMP";
    const char *sqlCampo = "SELECT a.AFLO_CAMPO, a.COD_AFLORAMENTO_TEMP, a.TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO a "
                           "WHERE a.AFLO_CAMPO LIKE ?1 ESCAPE '\\' ORDER BY a.COD_AFLORAMENTO_TEMP";
    const int repeticoes = 7;

    std::vector<double> lista, direta, pesquisa, pesquisaDireta;
    int linhasDireta = 0, linhasCampo = 0;
    for (int r = 0; r < repeticoes; ++r) {
        m->cmdLocalizarTudo->setFocus();
        lista.push_back(segundos([m] {
            m->MONTA_GRID();
            m->PREENCHE_GRID();
        }));
        QCoreApplication::processEvents();
        direta.push_back(consultaDireta(banco, sqlFolha, {QVariant(folhaUsuario)}, &linhasDireta));
    }
    const int linhasLista = m->MSF_Afloramento->rows() - 1;

    m->txtPesqAflo->setText(QStringLiteral("A"));
    for (int r = 0; r < repeticoes; ++r) {
        pesquisa.push_back(segundos([m] { m->cmdPesquisar_Click(); }));
        QCoreApplication::processEvents();
        pesquisaDireta.push_back(consultaDireta(banco, sqlCampo, {QVariant(QStringLiteral("A%"))}, &linhasCampo));
    }
    const int linhasPesquisa = m->MSF_Afloramento->rows() - 1;

    // The full list on screen, scrolled to its end, for the memory reading.
    m->cmdLocalizarTudo_Click();
    m->MSF_Afloramento->scrollToBottom();
    QCoreApplication::processEvents();
    const long pico = picoMemoriaKb();
    if (!bancada.semCaixas()) {
        out() << "caixas inesperadas: " << bancada.textos() << "\n";
        return 1;
    }

    const double l = mediana(lista), d = mediana(direta), p = mediana(pesquisa), pd = mediana(pesquisaDireta);
    out() << "Login até a janela principal com a lista (inclui PBKDF2): " << ms(primeiraCarga, 1) << "\n";
    out() << "Lista da folha base (MONTA_GRID+PREENCHE_GRID), " << linhasLista << " linhas: " << ms(l, 1)
          << " (mediana de " << repeticoes << ")\n";
    out() << "Mesmo SELECT direto no SQLite, " << linhasDireta << " linhas: " << ms(d, 1) << "\n";
    out() << "Razão lista/direto: " << razao(l, d) << " (meta: até 3x e menos de 500 ms) -> "
          << (l / d <= 3.0 && l < 0.5 ? "OK" : "FORA DA META") << "\n";
    out() << "Pesquisa por número de campo 'A', " << linhasPesquisa << " linhas: " << ms(p, 1) << "\n";
    out() << "Mesmo SELECT direto no SQLite, " << linhasCampo << " linhas: " << ms(pd, 1) << "\n";
    out() << "Razão pesquisa/direto: " << razao(p, pd) << "\n";
    out() << "Pico de memória (VmHWM) com a lista de " << linhasLista << " linhas na tela: "
          << QString::number(pico / 1024.0, 'f', 1) << " MB (meta: menos de 200 MB) -> "
          << (pico >= 0 && pico < 200 * 1024 ? "OK" : "FORA DA META") << "\n";
    out().flush();

    bancada.encerra();
    return 0;
}
