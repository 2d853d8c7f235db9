// Times the main window's outcrop list on a large base sheet: the fill after
// login (MONTA_GRID + PREENCHE_GRID) and a field-number search, each against
// the same SELECT stepped directly through SQLite; prints the ratios and the
// process's peak memory with the full list on screen.
//
// Usage: bench_lista_afloramentos [rows per sheet, default 100000]

#include "Conexoes.h"
#include "CriaBanco.h"
#include "Form.h"
#include "Grid.h"
#include "PastaPrograma.h"
#include "Senha.h"
#include "SessaoUsuario.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

QTextStream out(stdout);

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The statement stepped to the end, each text column read as SQLite hands it over.
double consultaDireta(const QString &arquivo, const char *sql, const std::vector<QVariant> &params, int *linhas)
{
    sqlite3 *bd = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &bd, SQLITE_OPEN_READONLY, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(bd, sql, -1, &st, nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st, int(i + 1), params[i].toLongLong());
        else
            sqlite3_bind_text(st, int(i + 1), params[i].toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    size_t soma = 0;
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c)
            soma += size_t(sqlite3_column_bytes(st, c)) + (sqlite3_column_text(st, c) ? 1 : 0);
        ++n;
    }
    sqlite3_finalize(st);
    const double s = t.nsecsElapsed() / 1e9;
    sqlite3_close(bd);
    *linhas = n;
    if (soma == 0)
        out << "";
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int porFolha = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;

    QTemporaryDir dir;
    preparaPastaPrograma(dir.path(), QStringLiteral(BRELVO_DB_DIR), false);
    setPastaPrograma(dir.path());
    const QString banco = caminhoPrograma(QStringLiteral("bd/brelvo.db"));

    QElapsedTimer t;
    t.start();
    qint64 folhaUsuario = 0, outraFolha = 0;
    {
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
    }
    out << "Banco: " << porFolha << " afloramentos na folha do usuário e " << porFolha << " em outra folha ("
        << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s para criar)\n";

    ConectaPrincipal();
    ConectaRecMin();
    ConectaPetrografia();

    // Login as the user would: the main window loads and fills its list.
    frmLogin &login = Forms::get<frmLogin>();
    login.txtUserName->setText(QStringLiteral("BENCH"));
    login.txtPassword->setText(QStringLiteral("bench"));
    t.restart();
    login.cmdOK_Click();
    const double primeiraCarga = t.nsecsElapsed() / 1e9;
    frmMain *m = Forms::loaded<frmMain>();
    if (!m) {
        out << "o login falhou\n";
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
        t.restart();
        m->MONTA_GRID();
        m->PREENCHE_GRID();
        lista.push_back(t.nsecsElapsed() / 1e9);
        QCoreApplication::processEvents();
        direta.push_back(consultaDireta(banco, sqlFolha, {QVariant(folhaUsuario)}, &linhasDireta));
    }
    const int linhasLista = m->MSF_Afloramento->rows() - 1;

    m->txtPesqAflo->setText(QStringLiteral("A"));
    for (int r = 0; r < repeticoes; ++r) {
        t.restart();
        m->cmdPesquisar_Click();
        pesquisa.push_back(t.nsecsElapsed() / 1e9);
        QCoreApplication::processEvents();
        pesquisaDireta.push_back(consultaDireta(banco, sqlCampo, {QVariant(QStringLiteral("A%"))}, &linhasCampo));
    }
    const int linhasPesquisa = m->MSF_Afloramento->rows() - 1;

    // The full list on screen, scrolled to its end, for the memory reading.
    m->cmdLocalizarTudo_Click();
    m->MSF_Afloramento->scrollToBottom();
    QCoreApplication::processEvents();
    const long pico = picoMemoriaKb();

    const double l = mediana(lista), d = mediana(direta), p = mediana(pesquisa), pd = mediana(pesquisaDireta);
    auto ms = [](double s) { return QString::number(s * 1000.0, 'f', 1) + QStringLiteral(" ms"); };
    out << "Login até a janela principal com a lista (inclui PBKDF2): " << ms(primeiraCarga) << "\n";
    out << "Lista da folha base (MONTA_GRID+PREENCHE_GRID), " << linhasLista << " linhas: " << ms(l)
        << " (mediana de " << repeticoes << ")\n";
    out << "Mesmo SELECT direto no SQLite, " << linhasDireta << " linhas: " << ms(d) << "\n";
    out << "Razão lista/direto: " << QString::number(l / d, 'f', 2) << "x (meta: até 3x e menos de 500 ms) -> "
        << (l / d <= 3.0 && l < 0.5 ? "OK" : "FORA DA META") << "\n";
    out << "Pesquisa por número de campo 'A', " << linhasPesquisa << " linhas: " << ms(p) << "\n";
    out << "Mesmo SELECT direto no SQLite, " << linhasCampo << " linhas: " << ms(pd) << "\n";
    out << "Razão pesquisa/direto: " << QString::number(p / pd, 'f', 2) << "x\n";
    out << "Pico de memória (VmHWM) com a lista de " << linhasLista << " linhas na tela: "
        << QString::number(pico / 1024.0, 'f', 1) << " MB (meta: menos de 200 MB) -> "
        << (pico >= 0 && pico < 200 * 1024 ? "OK" : "FORA DA META") << "\n";
    out.flush();

    Forms::setFimDoPrograma([] {});
    Forms::descartaTodas();
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    return 0;
}
