// Times the main window's outcrop list on a large base sheet: the refill
// (MONTA_GRID + PREENCHE_GRID) and the first fill of a window that never
// held rows (as at the login) against the same SELECT stepped directly
// through SQLite, the memory of the program with the full list above the
// program with six outcrops, the login up to the main window, and the
// field-number search's query for a prefix that matches a few outcrops.
//
// Usage: bench_lista_afloramentos            30,000, 100,000 and 300,000 rows
//                                            (and six outcrops for the login),
//                                            each in a process of its own
//        bench_lista_afloramentos N          one sheet of N rows, in full
// The first form exits non-zero when a target is missed.

#include "ApoioBench.h"
#include "Grid.h"
#include "Senha.h"
#include "SessaoUsuario.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <malloc.h>
#include <sqlite3.h>

using namespace bench;

namespace {

const int kRepeticoes = 9;

long campoStatus(const char *nome)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(nome))
            return l.mid(int(qstrlen(nome))).trimmed().split(' ').first().toLong();
    return -1;
}

// Starts a new peak: the kernel sets VmHWM back to the current VmRSS.
bool zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

struct Medidas {
    int linhas = 0;          // rows of the base-sheet list
    int outcrops = 0;        // rows of the table
    double login = 0;        // "OK" on the login to the main window with its list
    double lista = 0;        // MONTA_GRID + PREENCHE_GRID
    double primeira = 0;     // the same on a main window that never held rows
    double direta = 0;       // the same SELECT through the C API
    double memoria = -1;     // peak memory of the program with the list, above its start
    double bytesModelo = 0;  // what the grid's model holds, per row
    double memoriaNova = 0;  // writing that many bytes into memory the process did not hold
    QString prefixo;         // a field-number prefix that matches a few
    int linhasPesquisa = 0;
    double pesquisa = 0;       // "Pesquisar" with that prefix
    double pesquisaDireta = 0; // the search's SELECT through the C API
    QStringList planoPesquisa;
};

// Prepares, steps to the end and finalises; the connection stays open so
// its schema is read once, as the program's is.
double consulta(sqlite3 *bd, const QString &sql, int *linhas)
{
    return segundos([&] { *linhas = direto(bd, {sql}, {}); });
}

// The floor of a first fill above its SELECT: `bytes` written into memory
// the process never held (mapped at once, as the list reserves it), in
// pieces of a cell's size. The system's cost of each new page is no part
// of the SELECT, whatever the list does.
double memoriaNova(qsizetype bytes)
{
    std::vector<double> t;
    const QByteArray peca(100, 'x');
    for (int r = 0; r < kRepeticoes; ++r) {
        malloc_trim(0); // as before each first fill
        MemoriaGrid m;
        t.push_back(segundos([&] {
            m.cresce(bytes, 0);
            m.preenche(0, bytes);
            for (qsizetype o = 0; o + peca.size() <= bytes; o += peca.size())
                std::memcpy(m.dados() + o, peca.constData(), size_t(peca.size()));
        }));
    }
    return mediana(t);
}

Medidas mede(int argc, char **argv, int porFolha)
{
    Bancada bancada(argc, argv);
    Medidas m;
    Pasta pasta(false, false);
    const QString banco = pasta.banco();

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
        m.outcrops = 2 * porFolha;
        // Five characters of a field number in the middle of the table.
        m.prefixo = cn.scalar(QStringLiteral("SELECT substr(AFLO_CAMPO, 1, 5) FROM BV_CADASTRO_LOCALIZACAO "
                                             "WHERE COD_AFLORAMENTO_TEMP = ?1"),
                              {qint64(porFolha)})
                        .value_or(QVariant())
                        .toString();
    }

    // The peak from here on is the program with the list the login fills,
    // shown and scrolled to its end.
    malloc_trim(0);
    const bool comPico = zeraPico();
    const long antes = campoStatus("VmHWM:");
    pasta.conecta();
    frmLogin &login = Forms::get<frmLogin>();
    login.txtUserName->setText(QStringLiteral("BENCH"));
    login.txtPassword->setText(QStringLiteral("bench"));
    m.login = segundos([&login] { login.cmdOK_Click(); });
    frmMain *p = Forms::loaded<frmMain>();
    if (!p)
        qFatal("o login falhou");
    p->MSF_Afloramento->scrollToBottom();
    QCoreApplication::processEvents();
    if (comPico)
        m.memoria = (campoStatus("VmHWM:") - antes) * 1024.0;

    sqlite3 *bd = nullptr;
    sqlite3_open_v2(banco.toUtf8().constData(), &bd, SQLITE_OPEN_READONLY, nullptr);

    // The statements the window runs, replayed as they are.
    p->cmdLocalizarTudo->setFocus();
    const QStringList sqlLista = grava([p] {
        p->MONTA_GRID();
        p->PREENCHE_GRID();
    });
    int linhasDireta = 0;
    consulta(bd, sqlLista.value(0), &linhasDireta); // schema read, pages cached
    std::vector<double> lista, direta;
    for (int r = 0; r < kRepeticoes; ++r) {
        lista.push_back(segundos([p] {
            p->MONTA_GRID();
            p->PREENCHE_GRID();
        }));
        QCoreApplication::processEvents();
        direta.push_back(consulta(bd, sqlLista.value(0), &linhasDireta));
    }
    m.linhas = p->MSF_Afloramento->rows() - 1;
    if (m.linhas != linhasDireta || m.linhas != porFolha)
        qFatal("a lista tem %d linhas, o SELECT %d", m.linhas, linhasDireta);
    m.lista = mediana(lista);
    m.direta = mediana(direta);
    m.bytesModelo = double(p->MSF_Afloramento->modelo()->bytesCelulas()) / m.linhas;

    p->txtPesqAflo->setText(m.prefixo);
    const QStringList sqlPesquisa = grava([p] { p->cmdPesquisar_Click(); });
    m.planoPesquisa = plano(sqlPesquisa.value(0));
    std::vector<double> pesquisa, pesquisaDireta;
    int linhasPesquisa = 0;
    for (int r = 0; r < kRepeticoes; ++r) {
        pesquisa.push_back(segundos([p] { p->cmdPesquisar_Click(); }));
        QCoreApplication::processEvents();
        pesquisaDireta.push_back(consulta(bd, sqlPesquisa.value(0), &linhasPesquisa));
    }
    m.linhasPesquisa = p->MSF_Afloramento->rows() - 1;
    if (m.linhasPesquisa != linhasPesquisa)
        qFatal("a pesquisa tem %d linhas, o SELECT %d", m.linhasPesquisa, linhasPesquisa);
    m.pesquisa = mediana(pesquisa);
    m.pesquisaDireta = mediana(pesquisaDireta);

    // The first fill, as at the login: a main window whose list never held
    // rows grows its buffers from nothing. Each window goes and its memory
    // back to the system before the next, so none starts on pages another
    // one left.
    std::vector<double> primeira;
    for (int r = 0; r < kRepeticoes; ++r) {
        auto *nova = new frmMain;
        primeira.push_back(segundos([nova] {
            nova->MONTA_GRID();
            nova->PREENCHE_GRID();
        }));
        if (nova->MSF_Afloramento->rows() - 1 != m.linhas)
            qFatal("a primeira carga tem %d linhas, a lista %d", nova->MSF_Afloramento->rows() - 1, m.linhas);
        delete nova;
        malloc_trim(0);
        QCoreApplication::processEvents();
        direta.push_back(consulta(bd, sqlLista.value(0), &linhasDireta));
    }
    m.primeira = mediana(primeira);
    m.direta = mediana(direta);
    sqlite3_close(bd);
    m.memoriaNova = memoriaNova(qsizetype(m.bytesModelo * m.linhas));

    if (!bancada.semCaixas())
        qFatal("caixas inesperadas: %s", qPrintable(bancada.textos()));
    bancada.encerra();
    return m;
}

QString linhaDados(const Medidas &m)
{
    return QStringLiteral("#dados linhas=%1 afloramentos=%2 login=%3 lista=%4 direta=%5 memoria=%6 modelo=%7 "
                          "prefixo=%8 linhasPesquisa=%9 pesquisa=%10 pesquisaDireta=%11 primeira=%12 memoriaNova=%14\n#plano %13")
        .arg(m.linhas)
        .arg(m.outcrops)
        .arg(m.login, 0, 'g', 9)
        .arg(m.lista, 0, 'g', 9)
        .arg(m.direta, 0, 'g', 9)
        .arg(m.memoria, 0, 'g', 9)
        .arg(m.bytesModelo, 0, 'g', 9)
        .arg(m.prefixo)
        .arg(m.linhasPesquisa)
        .arg(m.pesquisa, 0, 'g', 9)
        .arg(m.pesquisaDireta, 0, 'g', 9)
        .arg(m.primeira, 0, 'g', 9)
        .arg(m.planoPesquisa.join(QLatin1String(" / ")))
        .arg(m.memoriaNova, 0, 'g', 9);
}

Medidas leDados(const QString &linha)
{
    QMap<QString, QString> v;
    for (const QString &par : linha.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int i = par.indexOf(QLatin1Char('='));
        if (i > 0)
            v[par.left(i)] = par.mid(i + 1);
    }
    Medidas m;
    m.linhas = v.value(QStringLiteral("linhas")).toInt();
    m.outcrops = v.value(QStringLiteral("afloramentos")).toInt();
    m.login = v.value(QStringLiteral("login")).toDouble();
    m.lista = v.value(QStringLiteral("lista")).toDouble();
    m.direta = v.value(QStringLiteral("direta")).toDouble();
    m.memoria = v.value(QStringLiteral("memoria"), QStringLiteral("-1")).toDouble();
    m.bytesModelo = v.value(QStringLiteral("modelo")).toDouble();
    m.prefixo = v.value(QStringLiteral("prefixo"));
    m.linhasPesquisa = v.value(QStringLiteral("linhasPesquisa")).toInt();
    m.pesquisa = v.value(QStringLiteral("pesquisa")).toDouble();
    m.pesquisaDireta = v.value(QStringLiteral("pesquisaDireta")).toDouble();
    m.primeira = v.value(QStringLiteral("primeira")).toDouble();
    m.memoriaNova = v.value(QStringLiteral("memoriaNova")).toDouble();
    return m;
}

QString bytes(double b) { return b < 0 ? QStringLiteral("(sem leitura do pico)") : QString::number(b, 'f', 0); }

void imprimeRazao(const Medidas &m)
{
    out() << "Razão lista/direto: " << razao(m.lista, m.direta) << " (meta: até 1,3x) -> "
          << (m.lista / m.direta <= 1.3 ? "OK" : "FORA DA META") << "\n";
}

void imprimeRazaoPrimeira(const Medidas &m, const QString &tamanho = QString())
{
    out() << "Razão primeira carga/direto" << tamanho << ": " << razao(m.primeira, m.direta) << " (meta: até 1,3x) -> "
          << (m.primeira / m.direta <= 1.3 ? "OK" : "FORA DA META") << "; piso desta máquina (SELECT + "
          << QString::number(m.bytesModelo * m.linhas / (1 << 20), 'f', 1) << " MB de memória nova, "
          << ms(m.memoriaNova, 1) << "): " << razao(m.direta + m.memoriaNova, m.direta) << "\n";
}

void imprimeUm(const Medidas &m)
{
    out() << "Banco: " << m.outcrops << " afloramentos, " << m.linhas << " na folha do usuário\n";
    out() << "OK do login até a janela principal com a lista (inclui PBKDF2): " << ms(m.login, 1) << "\n";
    out() << "Lista da folha base (MONTA_GRID+PREENCHE_GRID), " << m.linhas << " linhas: " << ms(m.lista, 1)
          << " (mediana de " << kRepeticoes << ")\n";
    out() << "Primeira carga da lista (janela que nunca teve linhas): " << ms(m.primeira, 1) << " (mediana de "
          << kRepeticoes << ")\n";
    out() << "Mesmo SELECT direto no SQLite: " << ms(m.direta, 1) << "\n";
    imprimeRazao(m);
    imprimeRazaoPrimeira(m);
    out() << "Pico de memória do login à lista na tela: "
          << (m.memoria < 0 ? QStringLiteral("(sem leitura do pico)") : QString::number(m.memoria / (1 << 20), 'f', 1) + QStringLiteral(" MB"))
          << " acima do programa antes do login; células no modelo: " << bytes(m.bytesModelo) << " bytes por linha\n";
    out() << "Pesquisa por número de campo '" << m.prefixo << "', " << m.linhasPesquisa
          << " linhas: Pesquisar " << ms(m.pesquisa, 2) << ", seu SELECT direto " << ms(m.pesquisaDireta, 3)
          << " (meta: menos de 2 ms) -> " << (m.pesquisaDireta < 0.002 ? "OK" : "FORA DA META") << "\n";
    out() << "Plano da pesquisa: " << m.planoPesquisa.join(QLatin1String(" / ")) << "\n";
}

// Runs one size in a process of its own, so no size inherits the heap of another.
bool rodaFilho(int linhas, Medidas *m)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QCoreApplication::applicationFilePath(), {QString::number(linhas), QStringLiteral("--dados")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out() << "a medida de " << linhas << " linhas falhou: " << QString::fromUtf8(p.readAllStandardError()) << "\n";
        return false;
    }
    bool achou = false;
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (l.startsWith(QLatin1String("#dados "))) {
            *m = leDados(l);
            achou = true;
        } else if (l.startsWith(QLatin1String("#plano "))) {
            m->planoPesquisa = l.mid(7).split(QStringLiteral(" / "));
        }
    }
    if (!achou)
        out() << "a medida de " << linhas << " linhas não deu resultado\n";
    return achou;
}

int todos(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Medidas seis;
    if (!rodaFilho(3, &seis))
        return 1;
    QList<Medidas> medidas;
    for (const int linhas : {30000, 100000, 300000}) {
        Medidas m;
        if (!rodaFilho(linhas, &m))
            return 1;
        medidas << m;
    }
    // Memory per row: the peak of each size above the peak of the six-outcrop
    // program, over the rows it adds.
    const auto porLinha = [&seis](const Medidas &m) {
        return m.memoria < 0 || seis.memoria < 0 ? -1.0 : (m.memoria - seis.memoria) / (m.linhas - seis.linhas);
    };
    out() << "Linhas    lista      1ª carga   direto     razão   razão 1ª  µs/linha  bytes/linha  (células)\n";
    for (const Medidas &m : medidas)
        out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                     .arg(m.linhas, -9)
                     .arg(ms(m.lista, 1), -10)
                     .arg(ms(m.primeira, 1), -10)
                     .arg(ms(m.direta, 1), -10)
                     .arg(razao(m.lista, m.direta), -7)
                     .arg(razao(m.primeira, m.direta), -9)
                     .arg(QString::number(m.lista * 1e6 / m.linhas, 'f', 2), -9)
                     .arg(bytes(porLinha(m)), -12)
                     .arg(bytes(m.bytesModelo));
    const Medidas &cem = medidas[1];
    imprimeRazao(cem);
    out() << "Razão lista/direto com 300000 linhas: " << razao(medidas[2].lista, medidas[2].direta)
          << " (meta: até 1,3x) -> " << (medidas[2].lista / medidas[2].direta <= 1.3 ? "OK" : "FORA DA META") << "\n";
    imprimeRazaoPrimeira(cem);
    imprimeRazaoPrimeira(medidas[2], QStringLiteral(" com 300000 linhas"));
    // Linear: the list's cost per row grows with the size no more than the SELECT's own does.
    const auto porLinhaTempo = [](const Medidas &m, double s) { return s / m.linhas; };
    out() << "Custo por linha, 300000 sobre 30000: lista "
          << razao(porLinhaTempo(medidas[2], medidas[2].lista), porLinhaTempo(medidas[0], medidas[0].lista))
          << ", SELECT direto "
          << razao(porLinhaTempo(medidas[2], medidas[2].direta), porLinhaTempo(medidas[0], medidas[0].direta)) << "\n";
    const double bytes300 = porLinha(medidas[2]);
    out() << "Memória com 300000 linhas acima do programa com seis afloramentos: " << bytes(bytes300)
          << " bytes por linha (meta: até 200) -> " << (bytes300 >= 0 && bytes300 <= 200 ? "OK" : "FORA DA META") << "\n";
    out() << "OK do login até a janela principal: " << ms(cem.login, 1) << " com " << cem.outcrops
          << " afloramentos (" << cem.linhas << " na lista), " << ms(seis.login, 1) << " com " << seis.outcrops << "\n";
    out() << "SELECT da pesquisa por número de campo com " << cem.outcrops << " afloramentos, prefixo '" << cem.prefixo
          << "' (" << cem.linhasPesquisa << " linhas): " << ms(cem.pesquisaDireta, 3) << " (meta: menos de 2 ms) -> "
          << (cem.pesquisaDireta < 0.002 ? "OK" : "FORA DA META") << "; Pesquisar inteiro " << ms(cem.pesquisa, 2)
          << "\n";
    out() << "Plano da pesquisa: " << cem.planoPesquisa.join(QLatin1String(" / ")) << "\n";
    out().flush();
    const bool metas = cem.lista / cem.direta <= 1.3 && medidas[2].lista / medidas[2].direta <= 1.3
                       && cem.primeira / cem.direta <= 1.3 && medidas[2].primeira / medidas[2].direta <= 1.3
                       && bytes300 >= 0 && bytes300 <= 200 && cem.pesquisaDireta < 0.002;
    return fim(metas);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return todos(argc, argv);
    const int porFolha = argumento(argc, argv, 100000, 1);
    const bool dados = argc > 2 && qstrcmp(argv[2], "--dados") == 0;
    const Medidas m = mede(argc, argv, porFolha);
    if (dados)
        out() << linhaDados(m) << "\n";
    else
        imprimeUm(m);
    out().flush();
    return 0;
}
