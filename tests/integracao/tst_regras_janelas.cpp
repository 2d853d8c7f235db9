// Every data-entry window of the program, reached as a user reaches it on
// the demo data (the outcrop window's buttons, the lists' add buttons and
// rows, the hubs' lists, the record windows' own buttons), against the rules
// every box follows:
// - a stored row saved with nothing typed stays as it was, also when its
//   texts and numbers are longer than their boxes; the demo's values fit
//   their boxes;
// - "1.5" typed into a box stored as a decimal shows "1,5" and stores 1.5; a
//   box that keeps the "." never writes a decimal column;
// - a text longer than its box shows its start; nothing typed, pasted or
//   dropped makes a limited box longer than its limit, over a longer stored
//   text or into an empty box; on a new row as on a stored one, the limit
//   counts characters as the database does (pictographs pasted fill it).
// - every caption a box may name a field by is clean: no "*", ":" or run
//   of blanks.
// (Tab is tst_ordem_tab's.)
// The windows reached are checked against the window table of
// docs/janelas.md.

#include "AplicacaoDeTeste.h"
#include "ApoioEstradas.h"
#include "Colagem.h"
#include "Declaracoes.h"
#include "HubWindow.h"
#include "ListWindow.h"
#include "PasseioJanelas.h"
#include "Numeros.h"
#include "RecordWindow.h"
#include "Teclado.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTextEdit>

using namespace percurso_teste;

namespace {

// Windows of the table that take no data of their own (lists, hubs, the
// program's frame and dialogs) or that no road of the demo reaches.
const QHash<QString, QString> &foraDoPasseio()
{
    static const QHash<QString, QString> t{
        {QStringLiteral("frmAtualizaBrelvo"), QStringLiteral("o atualizador")},
        {QStringLiteral("frmLogin"), QStringLiteral("entrada")},
        {QStringLiteral("frmMain"), QStringLiteral("janela principal")},
        {QStringLiteral("frmExporta"), QStringLiteral("exportação")},
        {QStringLiteral("frmSplash"), QStringLiteral("abertura")},
        {QStringLiteral("frmSplash_Inicial"), QStringLiteral("abertura")},
        {QStringLiteral("frmGeologo"), QStringLiteral("escolha do responsável")},
        // The mining-title list's entry button stays hidden.
        {QStringLiteral("frmProcesso"), QStringLiteral("botão de entrada oculto")},
        {QStringLiteral("frmIncluir_Processo"), QStringLiteral("botão de entrada oculto")},
    };
    return t;
}

// Windows whose "&Alterar" asks again for what the row holds, so that a
// save with nothing typed is refused by design (the picture's file), and
// windows whose stored row is not edited again (a registered sample stays
// on show without "&Alterar").
const QSet<QString> &alterarPedeDeNovo()
{
    static const QSet<QString> t{QStringLiteral("frmMicro_Ilustracao"), QStringLiteral("frmIncluir_Petro")};
    return t;
}

// Columns that copy a parent row as stored now (the resource's position
// and map sheet, from its outcrop): a save makes them follow the parent,
// whatever longer value the row held.
bool copiaDoPai(const RecordWindow *r, const QString &coluna)
{
    static const QSet<QString> t{QStringLiteral("frmIncluir_Recursos.POSICAO_N_H"),
                                 QStringLiteral("frmIncluir_Recursos.POSICAO_E_H"),
                                 QStringLiteral("frmIncluir_Recursos.COD_FOLHA")};
    return t.contains(r->nome() + QLatin1Char('.') + coluna.toUpper());
}

db::Connection &conexaoDe(const RecordWindow *r)
{
    return r->ficha().conexao ? *r->ficha().conexao : cnPrincipal;
}

struct Coluna {
    QString nome, tipo;
};

QList<Coluna> colunas(const RecordWindow *r)
{
    QList<Coluna> l;
    db::Statement st = conexaoDe(r).query(QStringLiteral("PRAGMA table_info(%1)").arg(r->ficha().tabela));
    while (st.next())
        l.append({st.text(st.columnIndex(QStringLiteral("name"))), st.text(st.columnIndex(QStringLiteral("type")))});
    return l;
}

// Whether a column holds "1.5" as a number with decimals: SQLite applies
// the column's declared type to it, as it does when the row is stored.
bool colunaDecimal(db::Connection &cn, const QString &tipo)
{
    if (tipo.trimmed().isEmpty())
        return false;
    const auto t = cn.scalar(QStringLiteral("SELECT typeof(CAST('1.5' AS %1))").arg(tipo));
    return t && t->toString() == QLatin1String("real");
}

// The shown row as SQLite holds it: each column's quote(), types included.
QHash<QString, QString> linha(const RecordWindow *r, const QList<Coluna> &cols)
{
    QHash<QString, QString> h;
    QStringList partes;
    for (const Coluna &c : cols)
        partes << QStringLiteral("quote(%1)").arg(c.nome);
    db::Statement st = conexaoDe(r).query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                                              .arg(partes.join(QLatin1Char(',')), r->ficha().tabela, r->ficha().chave),
                                          {r->chaveAtual()});
    if (st.next())
        for (int i = 0; i < cols.size(); ++i)
            h.insert(cols[i].nome, st.text(i));
    return h;
}

// Puts the row back as it was (each column from its quote()).
void repoe(RecordWindow *r, const QHash<QString, QString> &antes)
{
    QStringList sets;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (it.key().compare(r->ficha().chave, Qt::CaseInsensitive) != 0)
            sets << QStringLiteral("%1 = %2").arg(it.key(), it.value());
    if (sets.isEmpty())
        return;
    conexaoDe(r).exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?1")
                          .arg(r->ficha().tabela, sets.join(QLatin1Char(',')), r->ficha().chave),
                      {r->chaveAtual()});
}

bool ehEntrada(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        return !qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
               && !le->isReadOnly();
    return qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
           || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QAbstractSpinBox *>(w);
}

// The inputs the user can reach now.
QList<QWidget *> entradas(RecordWindow *r)
{
    QList<QWidget *> l;
    for (QWidget *w : r->findChildren<QWidget *>())
        if (w->window() == r && w->isVisibleTo(r) && w->isEnabled() && ehEntrada(w) && (w->focusPolicy() & Qt::TabFocus))
            l << w;
    return l;
}

QList<QLineEdit *> caixas(RecordWindow *r)
{
    QList<QLineEdit *> l;
    for (QWidget *w : entradas(r))
        if (auto *le = qobject_cast<QLineEdit *>(w))
            l << le;
    return l;
}

// A limited box the user can reach now: a line or a multi-line box.
struct Limitada {
    QWidget *caixa;
    int limite;
};

QString textoDe(const QWidget *w)
{
    if (auto *le = qobject_cast<const QLineEdit *>(w))
        return le->text();
    if (auto *pe = qobject_cast<const QPlainTextEdit *>(w))
        return pe->toPlainText();
    return {};
}

QList<Limitada> limitadas(RecordWindow *r)
{
    QList<Limitada> l;
    for (QWidget *w : entradas(r)) {
        int limite = 0;
        if (auto *le = qobject_cast<QLineEdit *>(w))
            limite = limiteDigitacao(le);
        else if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
            limite = limiteDigitacao(pe);
        if (limite > 0)
            l.append({w, limite});
    }
    return l;
}

void selecionaTudo(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->selectAll();
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        pe->selectAll();
}

class Passeio {
public:
    MessageRecorder &rec;
    QStringList falhas;
    QSet<QString> vistas, gravadas, outras, fotografadas; // record windows, those on a stored row, the other windows
    QStringList recusasInteiras;
    int colagens = 0; // texts put into a limited box and checked
    QSet<QString> novas; // record windows seen on a new row
    int pictogramas = 0; // boxes of a new row filled with pictographs
    // Every record window the walk opens is checked, with any window the
    // checks raise modally closed.
    passeio::PasseioJanelas janelas{[this](const passeio::Janela &j) {
        if (auto *r = dynamic_cast<RecordWindow *>(j.janela))
            passeio::comModaisFechados([&] { confere(r); });
        else
            outras.insert(j.janela->nome());
    }};

    explicit Passeio(MessageRecorder &r) : rec(r) {}

    void falha(const QString &onde, const QString &oque) { falhas << onde + QStringLiteral(": ") + oque; }

    // ---- the rules ------------------------------------------------------

    void confere(RecordWindow *r)
    {
        if (!vistas.contains(r->nome()))
            legendas(r);
        vistas.insert(r->nome());
        const bool gravada = !r->emEdicao() && r->chaveAtual() > 0 && !r->rsT.eof();
        if (gravada && !gravadas.contains(r->nome()) && !alterarPedeDeNovo().contains(r->nome())) {
            gravadas.insert(r->nome());
            cabem(r);
            intocada(r);
            longa(r);
            colaNoLimite(r);
            decimais(r);
        }
        if (r->emEdicao() && r->chaveAtual() <= 0 && !novas.contains(r->nome())) {
            novas.insert(r->nome());
            pictogramasNoLimite(r);
        }
        fotografa(r);
    }

    // What a box names a field by, as the user reads it: no required mark,
    // no ":", no run of blanks ("Tamanho Amostra (cm)").
    void legendas(RecordWindow *r)
    {
        for (const QString &l : r->legendas())
            if (l.isEmpty() || l.contains(QLatin1Char('*')) || l.contains(QLatin1Char(':'))
                || l.contains(QLatin1String("  ")) || l != l.trimmed())
                falha(r->nome(), QStringLiteral("legenda \"%1\"").arg(l));
    }

    // With BRELVO_FOTOS_REGRAS set to a folder: the window in edit mode
    // after each Tab, as a user sees the focus go round.
    void fotografa(RecordWindow *r)
    {
        const QString pasta = qEnvironmentVariable("BRELVO_FOTOS_REGRAS");
        if (pasta.isEmpty() || fotografadas.contains(r->nome()) || !passeio::poeEmEdicao(r))
            return;
        fotografadas.insert(r->nome());
        r->activateWindow();
        const QList<QWidget *> todas = entradas(r);
        if (!todas.isEmpty())
            todas.first()->setFocus();
        for (int i = 0; i < todas.size(); ++i) {
            r->grab().save(QStringLiteral("%1/%2_%3.png").arg(pasta, r->nome()).arg(i, 2, 10, QLatin1Char('0')));
            QWidget *f = r->focusWidget();
            QTest::keyClick(f ? f : r, Qt::Key_Tab);
        }
        passeio::cancelaEdicao(r);
    }

    // The demo's values fit their boxes.
    void cabem(RecordWindow *r)
    {
        for (QLineEdit *c : caixas(r)) {
            const int limite = limiteDigitacao(c);
            if (limite > 0 && c->text().size() > limite)
                falha(r->nome(), QStringLiteral("%1 mostra \"%2\", mais que os %3 caracteres da caixa")
                                     .arg(c->objectName(), c->text())
                                     .arg(limite));
        }
    }

    // "&Alterar", "&Confirmar" with nothing typed: the row as it was.
    void intocada(RecordWindow *r)
    {
        const QList<Coluna> cols = colunas(r);
        const auto antes = linha(r, cols);
        rec.limpa();
        if (!passeio::poeEmEdicao(r))
            return falha(r->nome(), QStringLiteral("\"&Alterar\" não editou"));
        clica(r->cmdSalvar);
        if (r->emEdicao()) {
            falha(r->nome(), QStringLiteral("gravação sem nada digitado recusada: ") + rec.textos().join(QLatin1Char('|')));
            passeio::cancelaEdicao(r);
            return;
        }
        const auto depois = linha(r, cols);
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            if (depois.value(it.key()) != it.value())
                falha(r->nome(), QStringLiteral("%1 era %2, ficou %3").arg(it.key(), it.value(), depois.value(it.key())));
        repoe(r, antes);
        r->mostraChave();
    }

    // The row's texts and decimals made longer than any box: those shown in
    // a box are shown whole and saved as they were.
    void longa(RecordWindow *r)
    {
        const QList<Coluna> cols = colunas(r);
        const auto antes = linha(r, cols);
        QHash<QString, QString> longos; // column -> its long value's quote()
        QHash<QString, QStringList> mostras; // column -> the texts a box may show
        for (const Coluna &c : cols) {
            const QString q = antes.value(c.nome);
            if (c.nome.compare(r->ficha().chave, Qt::CaseInsensitive) == 0 || q == QLatin1String("NULL")
                || copiaDoPai(r, c.nome))
                continue;
            if (q.startsWith(QLatin1Char('\'')) && q.size() > 2) {
                const QString v = q.mid(1, q.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                // Past the longest limit (the 255 of a legend, the 180 of a toponymy).
                const QString novo = v + QStringLiteral(" (valor gravado mais longo que a caixa)").repeated(8);
                longos.insert(c.nome, QStringLiteral("'%1'").arg(QString(novo).replace(QLatin1Char('\''), QStringLiteral("''"))));
                mostras.insert(c.nome, {novo, decimalParaTela(novo), v});
            } else if (colunaDecimal(conexaoDe(r), c.tipo)) {
                longos.insert(c.nome, QStringLiteral("1234567.125"));
                mostras.insert(c.nome, {QStringLiteral("1234567,125"), QStringLiteral("1234567.125"), QString()});
            }
        }
        // Column by column: a longer value the table refuses (a CHECK) is left out.
        for (auto it = longos.begin(); it != longos.end();) {
            try {
                repoe(r, {{it.key(), it.value()}});
                ++it;
            } catch (const std::exception &) {
                mostras.remove(it.key());
                it = longos.erase(it);
            }
        }
        if (longos.isEmpty())
            return;
        r->mostraChave();
        inicios(r);
        QSet<QString> nasCaixas;
        QList<QWidget *> mostradas = entradas(r);
        for (QWidget *w : r->findChildren<QLineEdit *>())
            mostradas << w;
        for (QWidget *w : mostradas) {
            QString t;
            if (auto *le = qobject_cast<QLineEdit *>(w))
                t = le->text();
            else if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
                t = pe->toPlainText();
            else
                continue;
            for (auto it = mostras.cbegin(); it != mostras.cend(); ++it) {
                // [long value, its decimal form, the value before]
                const QStringList &m = it.value();
                if (m.first().size() > 0 && (t == m[0] || t == m[1]))
                    nasCaixas.insert(it.key());
                else if (!m[2].isEmpty() && m[0].startsWith(t) && t.size() > m[2].size())
                    falha(r->nome(), QStringLiteral("%1 mostra %2 cortado em \"%3\"").arg(w->objectName(), it.key(), t));
            }
        }
        rec.limpa();
        if (passeio::poeEmEdicao(r)) {
            clica(r->cmdSalvar);
            if (r->emEdicao()) {
                passeio::cancelaEdicao(r); // a check of the window refused the long value
            } else {
                const auto depois = linha(r, cols);
                for (const QString &c : nasCaixas)
                    if (depois.value(c) != longos.value(c))
                        falha(r->nome(), QStringLiteral("%1 gravado %2, era %3").arg(c, depois.value(c), longos.value(c)));
            }
        }
        r->mostraChave();
        colaNoLimite(r);
        repoe(r, antes);
        r->mostraChave();
    }

    // Every line box shows the start of its text.
    void inicios(RecordWindow *r)
    {
        for (QLineEdit *c : r->findChildren<QLineEdit *>())
            if (c->cursorPosition() != 0)
                falha(r->nome(), QStringLiteral("%1 mostra seus %2 caracteres a partir do %3º")
                                     .arg(c->objectName())
                                     .arg(c->text().size())
                                     .arg(c->cursorPosition() + 1));
    }

    // Each way text goes in, in every limited box: over its whole stored
    // text (longer than the box where `longa` made it so), then into the box
    // emptied. The box ends no longer than its limit, unless nothing went
    // in; the row is then shown again as stored.
    void colaNoLimite(RecordWindow *r)
    {
        for (colagem::Modo m : colagem::todos()) {
            if (!passeio::poeEmEdicao(r))
                return;
            for (const Limitada &l : limitadas(r)) {
                const QString posto = QStringLiteral("1234567890").repeated(l.limite / 10 + 3).left(l.limite + 25);
                const bool substitui = m != colagem::Modo::Arrasta && m != colagem::Modo::Meio;
                for (const bool vazia : {false, true}) {
                    l.caixa->setFocus();
                    selecionaTudo(l.caixa);
                    if (vazia)
                        QTest::keyClick(l.caixa, Qt::Key_Backspace);
                    // A box may also refuse the text whole (a key filter).
                    const QString antes = textoDe(l.caixa);
                    const QString resto = substitui ? QString() : antes;
                    if (!colagem::poe(l.caixa, m, posto))
                        break;
                    ++colagens;
                    const QString depois = textoDe(l.caixa);
                    if (depois.size() > l.limite && depois != resto && depois != antes)
                        falha(r->nome(), QStringLiteral("%1 %2 %3: %4 caracteres, limite %5")
                                             .arg(l.caixa->objectName(), QLatin1String(colagem::nome(m)),
                                                  vazia ? QStringLiteral("na caixa vazia") : QStringLiteral("sobre o texto"))
                                             .arg(depois.size())
                                             .arg(l.limite));
                }
            }
            passeio::cancelaEdicao(r);
            r->mostraChave(); // a window whose "Cancela&r" keeps what was typed
        }
    }

    // Pictographs pasted over each limited box of a new row fill it to its
    // limit in characters as the database counts them (each takes two UTF-16
    // units); a box that refuses them whole is left out. What the box held
    // is written back.
    void pictogramasNoLimite(RecordWindow *r)
    {
        const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
        for (const Limitada &l : limitadas(r)) {
            const QString antes = textoDe(l.caixa);
            l.caixa->setFocus();
            selecionaTudo(l.caixa);
            if (!colagem::poe(l.caixa, colagem::Modo::CtrlV, rosto.repeated(l.limite + 5)))
                continue;
            const QString depois = textoDe(l.caixa);
            if (depois == antes)
                continue;
            ++pictogramas;
            if (caracteres(depois) != l.limite)
                falha(r->nome(), QStringLiteral("%1 num registro novo: %2 pictogramas colados, limite %3")
                                     .arg(l.caixa->objectName())
                                     .arg(caracteres(depois))
                                     .arg(l.limite));
            if (auto *le = qobject_cast<QLineEdit *>(l.caixa))
                le->setText(antes);
            else if (auto *pe = qobject_cast<QPlainTextEdit *>(l.caixa))
                pe->setPlainText(antes);
        }
    }

    // "1.5" in each box: a box that keeps the "." writes no decimal column;
    // one that shows "1,5" stores 1.5.
    void decimais(RecordWindow *r)
    {
        const QList<Coluna> cols = colunas(r);
        QHash<QString, QString> tipos;
        for (const Coluna &c : cols)
            tipos.insert(c.nome, c.tipo);
        const auto antes = linha(r, cols);
        if (!passeio::poeEmEdicao(r))
            return;
        const QStringList nomes = [&] {
            QStringList l;
            for (QLineEdit *c : caixas(r))
                l << c->objectName();
            return l;
        }();
        for (const QString &nome : nomes) {
            if (!passeio::poeEmEdicao(r))
                break;
            QLineEdit *c = r->findChild<QLineEdit *>(nome);
            if (!c || !c->isEnabled() || !c->isVisibleTo(r))
                continue;
            c->setFocus();
            c->selectAll();
            rec.limpa();
            QTest::keyClicks(c, QStringLiteral("1.5"));
            const QString mostrado = c->text();
            const QStringList aoDigitar = rec.textos();
            clica(r->cmdSalvar);
            if (r->emEdicao()) {
                if (mostrado != QLatin1String("1,5"))
                    recusasInteiras << QStringLiteral("%1.%2 \"%3\": %4")
                                           .arg(r->nome(), nome, mostrado, (aoDigitar + rec.textos()).join(QLatin1Char('|')));
                passeio::cancelaEdicao(r);
            } else {
                const auto depois = linha(r, cols);
                bool guardou = false;
                for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
                    const QString v = depois.value(it.key());
                    if (v == it.value())
                        continue;
                    const bool decimal = colunaDecimal(conexaoDe(r), tipos.value(it.key())) || v == QLatin1String("1.5");
                    if (v == QLatin1String("1.5") || v == QLatin1String("'1.5'"))
                        guardou = true;
                    if (mostrado.contains(QLatin1Char('.')) && decimal)
                        falha(r->nome(), QStringLiteral("%1 mostra \"%2\" e grava %3 em %4")
                                             .arg(nome, mostrado, v, it.key()));
                }
                if (mostrado == QLatin1String("1,5") && !guardou)
                    falha(r->nome(), QStringLiteral("%1 mostrou 1,5 e não gravou 1.5").arg(nome));
            }
            repoe(r, antes);
            r->mostraChave();
        }
        passeio::cancelaEdicao(r);
    }
};

} // namespace

class TstRegrasJanelas : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<MessageRecorder> m_rec;
    std::unique_ptr<Passeio> m_passeio;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void afloramento_data();
    void afloramento();
    void petrografia();
    void recurso();
    void todasAsJanelas();
};

void TstRegrasJanelas::initTestCase()
{
    m_rec = std::make_unique<MessageRecorder>();
    m_passeio = std::make_unique<Passeio>(*m_rec);
}

void TstRegrasJanelas::cleanupTestCase()
{
    m_passeio.reset();
    m_rec.reset();
}

void TstRegrasJanelas::afloramento_data()
{
    QTest::addColumn<QString>("campo");
    for (const char *c : {"AR-0001", "AR-0002", "JS-0001", "JS-0002", "AR-0004", "AR-0005", "AR-0006"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void TstRegrasJanelas::afloramento()
{
    QFETCH(QString, campo);
    PastaTeste pasta(true, true);
    iniciaPercurso();
    Passeio &p = *m_passeio;
    const int antes = p.falhas.size();
    QVERIFY(passeiaAfloramento(p.janelas, campo));
    encerraPercurso();
    QVERIFY2(p.falhas.size() == antes, qPrintable(p.falhas.mid(antes).join(QLatin1Char('\n'))));
}

// The petrographic register on the demo gneiss's sample, and everything the
// thin section leads to.
void TstRegrasJanelas::petrografia()
{
    PastaTeste pasta(true, true);
    iniciaPercurso();
    Passeio &p = *m_passeio;
    const int antes = p.falhas.size();
    QVERIFY(passeiaPetrografia(p.janelas));
    encerraPercurso();
    QVERIFY2(p.falhas.size() == antes, qPrintable(p.falhas.mid(antes).join(QLatin1Char('\n'))));
}

// A resource stored for an outcrop, and everything it leads to.
void TstRegrasJanelas::recurso()
{
    PastaTeste pasta(true, true);
    iniciaPercurso();
    Passeio &p = *m_passeio;
    const int antes = p.falhas.size();
    QVERIFY(passeiaRecurso(p.janelas));
    encerraPercurso();
    QVERIFY2(p.falhas.size() == antes, qPrintable(p.falhas.mid(antes).join(QLatin1Char('\n'))));
}

// Every record window of the window table was walked.
void TstRegrasJanelas::todasAsJanelas()
{
    const QStringList tabela = janelasDaTabela();
    QVERIFY(tabela.size() > 50);
    const Passeio &p = *m_passeio;
    QStringList faltam;
    for (const QString &n : tabela)
        if (!p.vistas.contains(n) && !p.outras.contains(n) && !foraDoPasseio().contains(n))
            faltam << n;
    qInfo("outras: %s", qPrintable(QStringList(p.outras.values()).join(QLatin1Char(' '))));
    qInfo("%lld janelas de entrada vistas, %lld com um registro gravado; recusas de \"1.5\": %s",
          qlonglong(p.vistas.size()), qlonglong(p.gravadas.size()), qPrintable(p.recusasInteiras.join(QStringLiteral("; "))));
    QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("não alcançadas: ") + faltam.join(QLatin1Char(' '))));
    qInfo("%d textos postos em caixas limitadas", p.colagens);
    QVERIFY(p.colagens > 200);
    qInfo("pictogramas colados em %d caixas de %lld janelas num registro novo: %s", p.pictogramas,
          qlonglong(p.novas.size()), qPrintable(QStringList(p.novas.values()).join(QLatin1Char(' '))));
    QVERIFY(p.pictogramas > 20);
}

BRELVO_TEST_MAIN(TstRegrasJanelas)
#include "tst_regras_janelas.moc"
