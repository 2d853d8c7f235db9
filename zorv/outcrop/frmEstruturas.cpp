/*
 * Builds the structure windows of the current outcrop. The record window frmIncluir_Estruturas
 * binds the structure type, name, rock and attitude (direction, dip with its sense, total throw)
 * to BV_ATITUDE_ESTRUTURAS, and the list frmEstruturas shows those rows and opens it. The attitude
 * boxes are guarded at three points. An event filter rejects non-digit keys in the direction and
 * dip boxes and turns a typed point into a comma in the throw box. Leaving a direction or dip box
 * runs its range check, and the same checks run again as field rules when the record is confirmed.
 */
#include "frmEstruturas.h"

#include "FilhosAfloramento.h"

#include "Auxiliares.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"
#include "Teclado.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// "101  Granito  1  11  Cota:12,5" (the rock type's code first): a NULL part
// is left out, its blanks stay.
QString textoRocha(const db::Statement &st)
{
    // The columns here differ from the contact windows' version: type code (1), name, class and
    // subclass (3 to 5), and elevation (2), matching this window's rock query.
    return st.text(1) + QStringLiteral("  ") + st.text(3) + QStringLiteral("  ") + st.text(4) + QStringLiteral("  ") +
           st.text(5) + QStringLiteral("  Cota:") + decimalParaTela(st.text(2));
}

// Of printable keys only a space or an ASCII digit passes: '7' passes, while 'a' or '-' does not.
// Backspace and the arrows carry no printable text and pass.
bool soDigitosOuBranco(QKeyEvent *k)
{
    const QString t = k->text();
    if (t.size() != 1 || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
        return true; // not a character: editing and moving keys pass
    const QChar c = t.at(0);
    return c == QLatin1Char(' ') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

frmIncluir_Estruturas::frmIncluir_Estruturas() : RecordWindowT(QStringLiteral("frmIncluir_Estruturas"))
{
    Ficha f = fichaEditorAfloramento();
    f.titulo = QStringLiteral("Cadastrar Estrutura do Afloramento");
    f.tipo = QStringLiteral("Estrutura do Afloramento");
    f.tabela = QStringLiteral("BV_ATITUDE_ESTRUTURAS");
    f.chave = QStringLiteral("COD_ATITU_ESTRUTURA_TEMP");
    f.fraseCarga = frase::selecaoDados;
    f.perguntaExcluir = QStringLiteral("Deseja realmente excluir esta Estrutura?");
    // When editing starts, the structure type gets the focus through aoHabilitar instead of the
    // form's default focus.
    f.focoAoEditar = false;
    f.pai = paiDe<frmEstruturas>();
    declara(f);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QFormLayout *cab = quadro(this, QStringLiteral("  Afloramento  "));
    txtCod = caixaCabecalho(this, QStringLiteral("txtCod"), 10);
    txtToponimia = caixaCabecalho(this, QStringLiteral("txtToponimia"), 180);
    cab->addRow(QStringLiteral("Num Afloramento:"), txtCod);
    cab->addRow(QStringLiteral("Toponimia:"), txtToponimia);
    corpo()->addWidget(cab->parentWidget());

    QGroupBox *quadroEstrutura = nullptr;
    // The group box comes back through the pointer so the whole structure frame, attitude
    // included, can be added to the body below.
    QFormLayout *l = quadro(this, QStringLiteral("Estrutura"), &quadroEstrutura);
    cbEstrutura = new LookupCombo(QStringLiteral("cbEstrutura"), LookupCombo::Digitavel, this);
    txtNomeEstrut = caixaTexto(this, QStringLiteral("txtNomeEstrut"), 100);
    cbRocha = new LookupCombo(QStringLiteral("cbRocha"), LookupCombo::Lista, this);
    for (QWidget *w : {static_cast<QWidget *>(cbEstrutura), static_cast<QWidget *>(txtNomeEstrut),
                       static_cast<QWidget *>(cbRocha)})
        w->setMinimumWidth(twipsParaPixels(5400));
    l->addRow(QStringLiteral("Tipo de Estrutura* :"), cbEstrutura);
    l->addRow(QStringLiteral("Nome da estrutura:"), txtNomeEstrut);
    l->addRow(QStringLiteral("Rocha:"), cbRocha);

    // Attitude: direction, dip with its sense, total throw.
    auto caixaCurta = [this](const QString &nome, int maximo) {
        // Each attitude box gets the same narrow fixed width and its own maximum length: 3 for the
        // direction, 2 for the dip and 6 for the throw.
        QLineEdit *t = caixaTexto(this, nome, maximo);
        t->setFixedWidth(twipsParaPixels(700));
        return t;
    };
    auto rotulo = [this](const QString &texto) { return new QLabel(texto, this); };

    TxtAngulo = caixaCurta(QStringLiteral("TxtAngulo"), 3);
    QLabel *lblAngulo = rotulo(QStringLiteral("Ângulo")), *lblFaixaAngulo = rotulo(QStringLiteral("(0-360)"));
    auto *ld = new QHBoxLayout;
    ld->addWidget(lblAngulo);
    ld->addWidget(TxtAngulo);
    ld->addWidget(lblFaixaAngulo);
    ld->addStretch();

    TxtMergulho = caixaCurta(QStringLiteral("TxtMergulho"), 2);
    cbSentido = new LookupCombo(QStringLiteral("cbSentido"), LookupCombo::Lista, this);
    cbSentido->setMinimumWidth(twipsParaPixels(1500));
    QLabel *lblValorMergulho = rotulo(QStringLiteral("Valor")), *lblFaixaMergulho = rotulo(QStringLiteral("(0-90)"));
    QLabel *lblSentido = rotulo(QStringLiteral("Sentido:"));
    auto *lm = new QHBoxLayout;
    lm->addWidget(lblValorMergulho);
    lm->addWidget(TxtMergulho);
    lm->addWidget(lblFaixaMergulho);
    lm->addSpacing(12);
    lm->addWidget(lblSentido);
    lm->addWidget(cbSentido);
    lm->addStretch();

    TxtValor = caixaCurta(QStringLiteral("TxtValor"), 6);
    QLabel *lblValor = rotulo(QStringLiteral("Valor:")), *lblMetros = rotulo(QStringLiteral("m"));
    auto *lr = new QHBoxLayout;
    lr->addWidget(lblValor);
    lr->addWidget(TxtValor);
    lr->addWidget(lblMetros);
    lr->addStretch();

    auto *la = new QHBoxLayout;
    la->addWidget(grupo(this, QStringLiteral("Direção"), ld));
    la->addWidget(grupo(this, QStringLiteral("Mergulho"), lm));
    la->addWidget(grupo(this, QStringLiteral("Rejeito Total"), lr));
    QGroupBox *atitude = grupo(this, QStringLiteral("Atitude"), la);
    // The bold title is the frame's own; the frames inside keep plain ones.
    atitude->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; } QGroupBox QGroupBox { font-weight: normal; }"));
    l->addRow(atitude);
    corpo()->addWidget(quadroEstrutura);
    corpo()->addStretch();

    // Check order: the throw's number check comes before the type's.
    texto(txtNomeEstrut, QStringLiteral("NM_ESTRUTURA")).vazioComoTexto();
    // The rock list holds only the current outcrop's rocks, read with its code at each load and
    // sorted by type name, then by record.
    lookup(cbRocha, QStringLiteral("COD_TIPO_ROCHA"),
           QStringLiteral("SELECT a.COD_ROCHA_TEMP, a.COD_TIPO_ROCHA, a.COTA, b.DESC_ROCHA, b.CLASSE_ROCHA, "
                          "b.SUBCLASSE_ROCHA FROM BB_TIPOS_ROCHA b, BV_ROCHAS a "
                          "WHERE a.COD_AFLORAMENTO_TEMP = ?1 AND a.COD_TIPO_ROCHA = b.COD_ROCHA "
                          "ORDER BY b.DESC_ROCHA COLLATE PTBR, a.COD_ROCHA_TEMP"),
           true)
        .parametros([] { return db::Params{afloramentoAtual().cod}; })
        .textoEntrada(textoRocha);
    // The direction and dip rules call the same checks as leaving the box, so a value typed and
    // confirmed without leaving the box is still range-checked.
    inteiro(TxtAngulo, QStringLiteral("ANG_NORTE"))
        .semNumero()
        .rotulo(lblAngulo)
        .rotulo(lblFaixaAngulo)
        .regra([this] { return VALIDA_ANGULO(); });
    inteiro(TxtMergulho, QStringLiteral("MERGULHO_CAIMENTO"))
        .semNumero()
        .rotulo(lblValorMergulho)
        .rotulo(lblFaixaMergulho)
        .regra([this] { return VALIDA_MERGULHO(); });
    lookup(cbSentido, QStringLiteral("COD_SENTIDO"),
           QStringLiteral("SELECT COD_SENTIDO, SENTIDO FROM BB_SENTIDO ORDER BY SENTIDO COLLATE PTBR"), true)
        .textoEntrada([](const db::Statement &st) { return st.text(0) + QStringLiteral("   ") + st.text(1); })
        .rotulo(lblSentido);
    decimal(TxtValor, QStringLiteral("DESLOCAMENTO_M"))
        .semNumero()
        .vazioComoTexto()
        .rotulo(lblValor)
        .rotulo(lblMetros)
        .regra([this] {
            // An empty throw or a decimal passes. Anything else, such as '1,2x', is emptied and
            // refused with the numeric message.
            if (TxtValor->text().trimmed().isEmpty() || ehDecimal(TxtValor->text()))
                return true;
            TxtValor->clear();
            return recusa(TxtValor, frase::numerico);
        });
    lookup(cbEstrutura, QStringLiteral("COD_ESTRUTURA"),
           QStringLiteral("SELECT COD_ESTRUTURA, ESTRUTURA FROM BB_ESTRUTURAS ORDER BY ESTRUTURA COLLATE PTBR"), false)
        .obrigatorio(QStringLiteral("TIPO DE ESTRUTURA"));
    // Only a new structure takes the current outcrop's code; an edited one keeps its stored
    // outcrop.
    valor(QStringLiteral("COD_AFLORAMENTO_TEMP"), [] { return db::Value(afloramentoAtual().cod); })
        .soNaInclusao();

    // The filter sees key presses and focus loss of these three boxes only; the type, name and
    // rock fields are not filtered.
    for (QLineEdit *t : {TxtAngulo, TxtMergulho, TxtValor})
        t->installEventFilter(this);
}

bool frmIncluir_Estruturas::valida(QLineEdit *caixa, int limite, const QString &mensagem)
{
    const QString t = caixa->text();
    // An empty box means no value was given, and the range checks accept that.
    if (t.isEmpty())
        return true;
    static const QRegularExpression inteiro(QStringLiteral("^\\s*\\d+\\s*$"));
    // A text such as '12a' is dropped without a message and still counts as passing. Digits with
    // spaces around them, such as ' 45 ', match and are trimmed before the comparison.
    if (!inteiro.match(t).hasMatch()) {
        caixa->clear();
        return true;
    }
    // The bound itself is accepted: 360 passes for the direction and 361 does not; 90 passes for
    // the dip and 91 does not.
    if (t.trimmed().toInt() <= limite)
        return true;
    // Emptied before the box: the box takes the focus, and leaving this box
    // again must find nothing to refuse.
    caixa->clear();
    MsgInformacao(mensagem);
    caixa->setFocus();
    return false;
}

bool frmIncluir_Estruturas::VALIDA_ANGULO()
{
    return valida(TxtAngulo, 360, QStringLiteral("ÂNGULO fora do intervalo."));
}

bool frmIncluir_Estruturas::VALIDA_MERGULHO()
{
    return valida(TxtMergulho, 90, QStringLiteral("MERGULHO fora do intervalo."));
}

bool frmIncluir_Estruturas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // A letter typed in the direction or dip box gets a message and never reaches the box.
        if ((o == TxtAngulo || o == TxtMergulho) && !soDigitosOuBranco(k)) {
            MsgCaixa(MsgIcone::Informacao, kTituloAtencao, QStringLiteral("Valor inválido"));
            return true;
        }
        // A typed point is replaced by a comma, so typing '1.5' puts '1,5' in the box.
        if (o == TxtValor && k->text() == QStringLiteral(".")) {
            TxtValor->insert(QStringLiteral(","));
            return true;
        }
    } else if (saiuDaCaixa(e)) {
        if (o == TxtAngulo)
            VALIDA_ANGULO();
        else if (o == TxtMergulho)
            VALIDA_MERGULHO();
    }
    // Every event except the keys swallowed above also goes to the record window's own filter.
    return RecordWindow::eventFilter(o, e);
}

void frmIncluir_Estruturas::aoHabilitar(bool navegar)
{
    // The structure type gets the focus only when editing begins, not when moving between records.
    if (!navegar)
        cbEstrutura->setFocus();
}

frmEstruturas::frmEstruturas() : ListaDoAfloramento(QStringLiteral("frmEstruturas"))
{
    Declaracao d = declaracaoListaAfloramento();
    d.titulo = QStringLiteral("Estrutura do Afloramento");
    d.tituloCabecalho = QStringLiteral("  Afloramento");
    d.tituloLista = QStringLiteral("Estrutura");
    d.nomeGrid = QStringLiteral("MSF_Estrutura");
    d.tipo = QStringLiteral("Estrutura");
    d.nomeIncluir = QStringLiteral("cmdIncluirEstrutura");
    d.dicaIncluir = QStringLiteral("Incluir nova Estrutura");
    d.abrirUm = QStringLiteral("uma estrutura");
    d.larguraColuna0 = 200;
    // Three columns: the record number, the structure type and the structure's name, filled by the
    // query below.
    d.colunas = {{QStringLiteral("Nº"), 1000, 6}, {QStringLiteral("Tipo"), 3500, 2}, {QStringLiteral("Nome"), 2500, 2}};
    // Only the current outcrop's structures, in key order.
    d.consulta = QStringLiteral(
        "SELECT b.COD_ATITU_ESTRUTURA_TEMP, a.ESTRUTURA, b.NM_ESTRUTURA FROM BB_ESTRUTURAS a, BV_ATITUDE_ESTRUTURAS b "
        "WHERE b.COD_AFLORAMENTO_TEMP = ?1 AND a.COD_ESTRUTURA = b.COD_ESTRUTURA ORDER BY b.COD_ATITU_ESTRUTURA_TEMP");
    d.registro = abridorDe<frmIncluir_Estruturas>();
    declaraLista(d);
}

void abreEstruturas() { abreListaAfloramento<frmEstruturas>(); }
