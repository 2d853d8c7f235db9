/*
 * Builds the two editors that carry grades, a substance's production and its reserve, and the
 * grade editor of each, from one table of what sets them apart. EditorComTeores lays out its
 * inputs in two columns kept level row by row. Its parteInferior then adds the source, the two
 * quantities, the owner and a detail list of grades whose rows open the member's grade editor.
 * EditorTeor edits one grade under the record its record editor has open, reading that record's
 * key through registroAtual at each use. When a row is shown, mostraDecimais writes the stored
 * numbers back into their boxes in full.
 */
#include "EditoresTeor.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "OrdemDeLeitura.h"
#include "frmProd_Teor.h"
#include "frmReser_Teor.h"
#include "frmSubs_Producao.h"
#include "frmSubs_Reserva.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <algorithm>

namespace {
// Builds a lookup's code-and-text query. For example, kMetais gives SELECT COD_SUBST,
// DES_SUBSTANCIA FROM BB_METALCONTIDO ORDER BY DES_SUBSTANCIA COLLATE PTBR.
QString consultaLookup(const EditorDoHub::Fonte &f)
{
    // Sorted as a Brazilian reader expects, accents aside.
    return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(f.codigo, f.texto, f.tabela);
}

// The lookup behind the grade editor's metal combo.
const EditorDoHub::Fonte kMetais{QStringLiteral("BB_METALCONTIDO"), QStringLiteral("COD_SUBST"),
                                      QStringLiteral("DES_SUBSTANCIA")};
// The lookup behind the grade's unit combo.
const EditorDoHub::Fonte kUnidadesTeor{QStringLiteral("BB_TEOR"), QStringLiteral("COD_UNIDADE_TEOR"),
                                            QStringLiteral("TEOR_MEDIO")};

// What sets the production and the reserve apart, the record and its grades.
struct Membro {
    // The record editor's declaration, before daSubstancia adds the substance's owner, hub,
    // connection and combo width.
    EditorDoHub::Declaracao registro;
    QString quadroTeores;               // the grade list's frame
    QString tabelaTeores, chaveTeores;  // the grades' table and key
    QString colunaRegistro;             // the grade's column holding the record
    int larguraTeor;                    // twips of the grade column
    // Opens the grade editor from a row of the grade list.
    Abridor editorTeor;
    QString semRegistro;                // add before the record is stored
    // Labels of the source box and of the two quantity boxes, which are laid out below the
    // columns.
    QString rotuloFonte, rotuloOxidado, rotuloContido;
    // The grade editor.
    QString tituloTeor;
    // The grade columns whose names differ between the production and reserve tables.
    QString colunaUnidadeTeor, colunaQuantidade, colunaUnidadeQuantidade;
    // Header labels of the grade editor and the name of its key box.
    QString rotuloRegistro, rotuloChave, nomeChave;
    std::function<qint64()> registroAtual; // the record editor's key, read at each use
    JanelaPai pai;                         // the record editor, rebuilt at the grade editor's unload
};

// Indexed by int(m), with production at 0 and reserve at 1, so Teores must convert to those two
// indices.
const Membro &membro(Teores m)
{
    // Each row opens with a Declaracao that names its fields. After it, the Membro fields follow
    // by position in declaration order, so any change to Membro's field order must be matched
    // here.
    static const Membro membros[] = {
        {{.titulo = QStringLiteral("Cadastrar  Produção"), .quadro = QStringLiteral(" Produção  "),
          .tabela = QStringLiteral("RM_PRODUCAO_X_SUBS"), .chave = QStringLiteral("COD_PRODUCAO_X_SUBS"),
          .fraseGravar = frase::inclusao},
         QStringLiteral(" Teor da Produção"), QStringLiteral("RM_TEOR_PRODUCAO"), QStringLiteral("COD_TEOR_PRODUCAO"),
         QStringLiteral("COD_PRODUCAO_SUBS"), 1000, abridorDe<frmProd_Teor>(), msgTeor::semTeorProducao,
         QStringLiteral("Fonte Informação:"), QStringLiteral("Qtd Min Cont Oxi:"), QStringLiteral("Qtd Min Cont:"),
         QStringLiteral("Teor das Substâncias"), QStringLiteral("COD_UNID_TEOR"), QStringLiteral("QTD_METAL_CONTIDO"),
         QStringLiteral("COD_UNID_METAL_CONTIDO"), QStringLiteral("Cod Produção:"), QStringLiteral("Cod Teor Produção:"),
         QStringLiteral("txtCodTeor"), [] { return frmSubs_Producao::pk; }, paiDe<frmSubs_Producao>()},
        {{.titulo = QStringLiteral("Cadastrar  Reservas"), .quadro = QStringLiteral(" Reserva"),
          .tabela = QStringLiteral("RM_RESERVA_X_SUBS"), .chave = QStringLiteral("COD_RESERVA_X_SUBS"),
          .fraseGravar = frase::inclusao},
         QStringLiteral(" Teor das Reservas"), QStringLiteral("RM_TEOR_RESERVA"), QStringLiteral("COD_TEOR_RESERVA"),
         QStringLiteral("COD_RESERVA_SUBS"), 1200, abridorDe<frmReser_Teor>(), msgTeor::semTeorReserva,
         QStringLiteral("Fonte da informação"), QStringLiteral("Quantidade de minério oxidado"),
         QStringLiteral("Quantidade de minério contido"), QStringLiteral("Teor das Reservas"),
         QStringLiteral("COD_UNIDADE_TEOR"), QStringLiteral("QTD_MIN_CONTIDO"), QStringLiteral("COD_UNID_MIN_CONTIDO"),
         QStringLiteral("Cod Reserva:"), QStringLiteral("Cod Teor Reserva:"), QStringLiteral("txtCodTeorRes"),
         [] { return frmSubs_Reserva::pk; }, paiDe<frmSubs_Reserva>()},
    };
    return membros[int(m)];
}

// Stored numbers shown in full: the common display would turn a million
// into "1e+06", which the number rule then refuses.
void mostraDecimais(const LinhaLida &rs, const QList<std::pair<QLineEdit *, QString>> &caixas)
{
    // Only Double and LongLong values are rewritten, so a NULL or text value leaves the box as the
    // generic display filled it. For example, a stored 1000000.0 goes through decimalParaCaixa
    // rather than showing as 1e+06.
    for (const auto &[caixa, coluna] : caixas) {
        const db::Value v = rs.valor(coluna);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
            caixa->setText(decimalParaCaixa(v.toDouble()));
    }
}
} // namespace

// ---- a record with grades ---------------------------------------------------

EditorComTeores::EditorComTeores(const QString &nome, qint64 &pk, int &acao, Teores m)
    : EditorDoHub(nome, pk, acao, daSubstancia(membro(m).registro)), m_membro(m)
{
    // corpoQuadro holds both columns in row 0 of m_grade. parteInferior later appends its rows
    // beneath, starting at m_grade's row count.
    auto *corpoQuadro = new QWidget(this);
    m_grade = new QGridLayout(corpoQuadro);
    m_grade->setContentsMargins(0, 0, 0, 0);
    m_grade->setHorizontalSpacing(tw(120));
    // The two columns of inputs, each a layout of its own, side by side.
    auto *colunas = new QHBoxLayout;
    for (QGridLayout *&c : m_colunas) {
        c = new QGridLayout;
        c->setHorizontalSpacing(tw(120));
        // The columns copy the outer grid's vertical spacing, so rows in the columns and in the
        // grid below keep the same gaps.
        c->setVerticalSpacing(m_grade->verticalSpacing());
    }
    colunas->addLayout(m_colunas[0]);
    colunas->addSpacing(tw(300) + 2 * tw(120)); // between the two columns
    colunas->addLayout(m_colunas[1]);
    // The stretch keeps both columns packed to the left when the window widens.
    colunas->addStretch();
    // The reserve is filled down each column: Tab goes from the class to the year.
    if (m == Teores::Reserva) {
        colunaDeLeitura(m_colunas[0]);
        colunaDeLeitura(m_colunas[1]);
    }
    // Spans all five columns of m_grade, the same span the source box and the divider use below.
    m_grade->addLayout(colunas, 0, 0, 1, 5);
    m_quadro->addRow(corpoQuadro);
}

// Puts the label in column 0 and the input in column 1 of the chosen side (0 left, 1 right) at row
// linha. It then sets that row's minimum height in both columns to the largest of the left
// column's current minimum and the new pair's hints. For example, a 22-pixel combo on the right,
// after a 20-pixel row on the left, raises both rows to 22.
QLabel *EditorComTeores::poe(int linha, int lado, const QString &texto, QWidget *w)
{
    QLabel *r = rotulo(this, texto);
    m_colunas[lado]->addWidget(r, linha, 0);
    m_colunas[lado]->addWidget(w, linha, 1);
    // A row stands level in both columns.
    const int altura = std::max({m_colunas[0]->rowMinimumHeight(linha), w->sizeHint().height(), r->sizeHint().height()});
    for (QGridLayout *c : m_colunas)
        c->setRowMinimumHeight(linha, altura);
    return r;
}

// Every quantity box is fixed at 1740 twips, the same width the grade editor gives its number
// boxes. maximo is passed on to caixaTexto.
QLineEdit *EditorComTeores::caixa(const QString &nome, int maximo)
{
    QLineEdit *c = caixaTexto(this, nome, maximo);
    c->setFixedWidth(tw(1740));
    return c;
}

// A plain-list lookup combo for the column inputs; the caller binds it to its column through
// lookupDe.
LookupCombo *EditorComTeores::lista(const QString &nome)
{
    auto *c = new LookupCombo(nome, LookupCombo::Lista, this);
    // Wide enough for the longest entry ("Aprovada (DNPM/ANM)").
    c->setMinimumWidth(tw(1780));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

// Remembers the box in m_decimais so aoMostrar can rewrite its stored number in full. It then
// binds the box as a decimal column whose check runs the caller's rule on the box's text through
// confereCaixa.
RecordWindow::Campo &EditorComTeores::quantidade(QLineEdit *c, const QString &coluna,
                                                 std::function<std::optional<RecusaEntrada>(const QString &)> regra)
{
    m_decimais.append({c, coluna});
    return decimal(c, coluna).semNumero().regra([c, regra] { return confereCaixa(c, regra(c->text())); });
}

// Rewrites every box registered through quantidade from the current row rsT.
void EditorComTeores::aoMostrar() { mostraDecimais(rsT, m_decimais); }

// Binds an integer column whose check passes the box's text to confereAno.
RecordWindow::Campo &EditorComTeores::ano(QLineEdit *c, const QString &coluna)
{
    return inteiro(c, coluna).semNumero().regra([c] { return confereCaixa(c, confereAno(c->text())); });
}

// Binds a combo to the query built from its lookup; branco is passed on to lookup unchanged.
RecordWindow::Campo &EditorComTeores::lookupDe(LookupCombo *c, const QString &coluna, const Fonte &fonte, bool branco)
{
    return lookup(c, coluna, consultaLookup(fonte), branco);
}

// Adds the rows below the columns at base, which is m_grade's row count. With only the columns in
// row 0, base is 1: the source goes to row 1, the divider to row 2 and the two quantities to rows
// 3 and 4. Call it after the left column is filled, because the label alignment below reads its
// labels.
void EditorComTeores::parteInferior()
{
    const Membro &d = membro(m_membro);
    const int base = m_grade->rowCount();
    txtFonteInf = caixaTexto(this, QStringLiteral("txtFonteInf"));
    txtFonteInf->setMinimumWidth(tw(6030));
    m_grade->addWidget(rotulo(this, d.rotuloFonte), base, 0);
    m_grade->addWidget(txtFonteInf, base, 1, 1, 4);

    auto *linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    m_grade->addWidget(linha, base + 1, 0, 1, 5);

    txtQtdMinOxi = caixa(QStringLiteral("txtQtdMinOxi"));
    txtQtdMin = caixa(QStringLiteral("txtQtdMin"));
    m_grade->addWidget(rotulo(this, d.rotuloOxidado), base + 2, 0);
    m_grade->addWidget(txtQtdMinOxi, base + 2, 1);
    m_grade->addWidget(rotulo(this, d.rotuloContido), base + 3, 0);
    m_grade->addWidget(txtQtdMin, base + 3, 1);
    // The left column's inputs stand in line with the boxes below.
    int rotulos = 0;
    for (QGridLayout *g : {m_colunas[0], m_grade})
        for (int i = 0; i < g->rowCount(); ++i)
            if (QLayoutItem *it = g->itemAtPosition(i, 0); it && qobject_cast<QLabel *>(it->widget()))
                rotulos = std::max(rotulos, it->widget()->sizeHint().width());
    // Both grids get the widest label found as their first column's minimum width. For example,
    // labels 90 and 120 pixels wide set both grids to 120, so the inputs start at one x.
    m_colunas[0]->setColumnMinimumWidth(0, rotulos);
    m_grade->setColumnMinimumWidth(0, rotulos);

    // The source is stored as typed; empty is the empty text, never NULL.
    texto(txtFonteInf, QStringLiteral("FONTE_INFORMACAO")).vazioComoTexto();
    // Both quantities are registered in m_decimais, so they are shown in full when a row is read.
    quantidade(txtQtdMinOxi, QStringLiteral("QTD_MIN_CONT_OXI"));
    quantidade(txtQtdMin, QStringLiteral("QTD_MIN_CONT"));
    gravaDono();

    // The grade list. QString::arg fills only %1 to %3 in its query (the grade key, the grade
    // table and the record column) and leaves printf's %.15g as it is. ?1 is compared with the
    // record column.
    ListaDetalhe::Declaracao t;
    t.titulo = d.quadroTeores;
    t.nomeGrid = QStringLiteral("MSF");
    t.nomeIncluir = QStringLiteral("cmdEsRAdd");
    t.nomeExcluir = QStringLiteral("cmdEsRDel");
    // Each column is a header, a width in twips and 6. Only the grade column carries true, and it
    // takes the member's width: 1000 for production, 1200 for reserve.
    t.colunas = {{QStringLiteral("Nº"), 700, 6},
                 {QStringLiteral("Metal contido"), 2000, 6},
                 {QStringLiteral("Teor"), d.larguraTeor, 6, true}};
    // A grade whose metal is not in the lookup is not listed. The grade as
    // the editor shows it: 1 and 2.5, not 1.0.
    t.consulta = QStringLiteral("SELECT a.%1, b.DES_SUBSTANCIA, "
                                "CASE WHEN a.TEOR IS NULL THEN NULL ELSE printf('%.15g', a.TEOR) END FROM %2 a "
                                "INNER JOIN BB_METALCONTIDO b ON a.COD_SUBST = b.COD_SUBST "
                                "WHERE a.%3 = ?1 ORDER BY a.%1")
                     .arg(d.chaveTeores, d.tabelaTeores, d.colunaRegistro);
    t.tabela = d.tabelaTeores;
    t.chave = d.chaveTeores;
    t.conexao = &cnRecMin;
    t.editor = d.editorTeor;
    t.semDono = d.semRegistro;
    t.semLinha = msgTeor::selecioneGrid;
    // detalhe builds the list from t. The result is kept so its grid can be given a height and the
    // list added to the body.
    teores = detalhe(t);
    teores->grid->setMinimumHeight(tw(2295));
    corpo()->addWidget(teores);
}

// ---- a grade ----------------------------------------------------------------

EditorTeor::EditorTeor(const QString &nome, qint64 &pk, int &acao, Teores m)
    : RecordWindow(nome, pk, acao), m_membro(m)
{
    // Declares a record window over the member's grade table, whose rows are owned through
    // colunaRegistro by the record the record editor has open.
    const Membro &d = membro(m);
    Ficha f;
    f.titulo = d.tituloTeor;
    f.conexao = &cnRecMin;
    f.tabela = d.tabelaTeores;
    f.chave = d.chaveTeores;
    // A grade is read and changed only under the record beneath.
    f.colunaDono = d.colunaRegistro;
    // The owner is read from registroAtual at each call, so it is the record open at that moment,
    // not the one open at construction.
    f.dono = [r = d.registroAtual] { return db::Value(r()); };
    f.limpaAoCarregar = true;
    f.cabecalhoAfloramentoAtual = false;
    f.botaoGravar = BotaoGravar::cmdOK;
    f.fraseGravar = frase::inclusao;
    f.aposExcluir = AposExcluir::FicaVazia;
    f.combos = Relato::suporte(frase::combosSuporte);
    f.pai = d.pai;
    declara(f);
    // With SetFixedSize the window takes its layout's size hint and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The header row shows the record's key and the grade's key side by side, each in a box 1740
    // twips wide.
    auto *chaves = new QHBoxLayout;
    txtSubstancia = caixaCabecalho(this, QStringLiteral("txtSubstancia"));
    txtCodTeor = caixaCabecalho(this, d.nomeChave);
    for (QLineEdit *c : {txtSubstancia, txtCodTeor})
        c->setFixedWidth(tw(1740));
    chaves->addWidget(rotulo(this, d.rotuloRegistro));
    chaves->addWidget(txtSubstancia);
    chaves->addSpacing(tw(600));
    chaves->addWidget(rotulo(this, d.rotuloChave));
    chaves->addWidget(txtCodTeor);
    chaves->addStretch();
    corpo()->addLayout(chaves);

    QGroupBox *caixa = nullptr;
    QFormLayout *l = quadro(this, QStringLiteral(" Teor"), &caixa);
    corpo()->addWidget(caixa);
    cbCodSubsMetal = new LookupCombo(QStringLiteral("cbCodSubsMetal"), LookupCombo::Lista, this);
    // The metal combo is at least 2625 twips wide and grows to its widest entry.
    cbCodSubsMetal->setMinimumWidth(tw(2625));
    cbCodSubsMetal->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    txtTeor = caixaTexto(this, QStringLiteral("txtTeor"));
    cbUndTeor = new LookupCombo(QStringLiteral("cbUndTeor"), LookupCombo::Lista, this);
    txtQtdMetal = caixaTexto(this, QStringLiteral("txtQtdMetal"));
    cbUndMetal = new LookupCombo(QStringLiteral("cbUndMetal"), LookupCombo::Lista, this);
    for (QLineEdit *c : {txtTeor, txtQtdMetal})
        c->setFixedWidth(tw(1740));
    for (LookupCombo *c : {cbUndTeor, cbUndMetal}) {
        c->setMinimumWidth(tw(1780));
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    auto *metal = new QHBoxLayout;
    metal->addWidget(cbCodSubsMetal);
    metal->addStretch();
    l->addRow(rotulo(this, QStringLiteral("Metal contido:")), metal);
    auto *teor = new QHBoxLayout;
    teor->addWidget(txtTeor);
    teor->addWidget(cbUndTeor);
    teor->addStretch();
    l->addRow(rotulo(this, QStringLiteral("Teor:")), teor);
    auto *quantidade = new QHBoxLayout;
    quantidade->addWidget(txtQtdMetal);
    quantidade->addWidget(cbUndMetal);
    quantidade->addStretch();
    l->addRow(rotulo(this, QStringLiteral("Quantidade:")), quantidade);

    // The grade's key is shown in txtCodTeor.
    chaveEm(txtCodTeor);
    // Checked in this order: the two numbers, then the metal.
    decimal(txtTeor, QStringLiteral("TEOR")).semNumero().regra([this] {
        return confereCaixa(txtTeor, confereNumero(txtTeor->text()));
    });
    decimal(txtQtdMetal, d.colunaQuantidade).semNumero().regra([this] {
        return confereCaixa(txtQtdMetal, confereNumero(txtQtdMetal->text()));
    });
    // Only the metal has a blank check; the two unit combos below are bound with no rule.
    lookup(cbCodSubsMetal, QStringLiteral("COD_SUBST"), consultaLookup(kMetais), false).regra([this] {
        if (preenchido(cbCodSubsMetal))
            return true;
        MsgInformacao(msgTeor::emBranco); // the focus stays where it was
        return false;
    });
    lookup(cbUndTeor, d.colunaUnidadeTeor, consultaLookup(kUnidadesTeor), false);
    lookup(cbUndMetal, d.colunaUnidadeQuantidade, consultaLookup(kUnidadesMinerio), false);
    // The record column is written from registroAtual and is marked soNaInclusao, so it is given
    // only when a grade is added.
    valor(d.colunaRegistro, [r = d.registroAtual] { return db::Value(r()); }).soNaInclusao();
}

// Shows the record's key, or nothing when registroAtual is 0 or negative. For example, record 42
// shows "42".
void EditorTeor::reescreveCabecalho()
{
    // Every clearing keeps the record the grades belong to.
    const qint64 r = membro(m_membro).registroAtual();
    txtSubstancia->setText(r > 0 ? QString::number(r) : QString());
}

// Rewrites the two numbers in full from rsT. Then, when the stored row's record column is not
// NULL, it puts that column's value in the header box in place of what reescreveCabecalho wrote.
void EditorTeor::aoMostrar()
{
    const Membro &d = membro(m_membro);
    mostraDecimais(rsT, {{txtTeor, QStringLiteral("TEOR")}, {txtQtdMetal, d.colunaQuantidade}});
    const QString coluna = d.colunaRegistro;
    if (!rsT.isNull(coluna))
        txtSubstancia->setText(rsT.valor(coluna).toString());
}
