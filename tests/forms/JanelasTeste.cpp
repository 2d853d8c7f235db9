/*
 * Creates the SQLite test tables and declares the test windows over them. Each window's
 * constructor fills a Ficha, Declaracao or Lista with table, key, query and messages, hands it to
 * declara or adicionaLista, then builds its widgets and binds each one to a column. Each list
 * queries rows of one owner through ?1 and opens its record window via abridorDe. Static flags in
 * the classes (dono, donoFalha, falhaAoLimpar, permiteApagar) let a test steer the owner key and
 * force failures between calls.
 */
#include "JanelasTeste.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "Montagem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void criaTabelasTeste()
{
    // The triggers abort any insert or update of TT_ITEM whose NOME is 'FALHA'. The CHECK on
    // TT_HIST rejects 'FALHA2', so an item save can pass its first statement and fail in
    // gravaExtra. A TT_UNICA row with TEXTO 'FIXA' can never be deleted. On the empty tables,
    // AUTOINCREMENT gives 'Serra Azul' COD_DONO 1 with FLAG 'S' and 'Morro Alto' COD_DONO 2 with a
    // NULL FLAG.
    cnPrincipal.execScript(QStringLiteral(R"(
CREATE TABLE TT_DONO (COD_DONO INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT, FLAG TEXT);
CREATE TABLE TT_TIPO (COD_TIPO INTEGER PRIMARY KEY, DES_TIPO TEXT);
CREATE TABLE TT_COR (COD_COR INTEGER PRIMARY KEY, DES_COR TEXT);
CREATE TABLE TT_ITEM (COD_ITEM INTEGER PRIMARY KEY AUTOINCREMENT, COD_DONO INTEGER, COD_TIPO INTEGER NOT NULL,
  NOME TEXT, COTA TEXT, QTD INTEGER, COD_COR INTEGER, ATIVO TEXT);
CREATE TRIGGER TT_ITEM_FALHA_I BEFORE INSERT ON TT_ITEM WHEN NEW.NOME = 'FALHA'
  BEGIN SELECT RAISE(ABORT, 'recusado'); END;
CREATE TRIGGER TT_ITEM_FALHA_U BEFORE UPDATE ON TT_ITEM WHEN NEW.NOME = 'FALHA'
  BEGIN SELECT RAISE(ABORT, 'recusado'); END;
CREATE TABLE TT_HIST (COD INTEGER PRIMARY KEY AUTOINCREMENT, COD_ITEM INTEGER, NOME TEXT CHECK (NOME IS NULL OR NOME <> 'FALHA2'));
CREATE TABLE TT_NOTA (COD_NOTA INTEGER PRIMARY KEY AUTOINCREMENT, COD_DONO INTEGER NOT NULL, TEXTO TEXT, COD_COR INTEGER);
CREATE TABLE TT_UNICA (COD_UNICA INTEGER PRIMARY KEY AUTOINCREMENT, COD_DONO INTEGER, TEXTO TEXT);
CREATE TRIGGER TT_UNICA_FALHA BEFORE DELETE ON TT_UNICA WHEN OLD.TEXTO = 'FIXA'
  BEGIN SELECT RAISE(ABORT, 'fixa'); END;
INSERT INTO TT_TIPO VALUES (1, 'Basalto'), (2, 'Andesito'), (3, 'Anfibolito');
INSERT INTO TT_COR VALUES (1, 'Verde'), (2, 'Azul');
INSERT INTO TT_DONO (NOME, FLAG) VALUES ('Serra Azul', 'S'), ('Morro Alto', NULL);
)"));
}

// ---- frmTeste_Item: the reference choices ---------------------------------

frmTeste_Item::frmTeste_Item() : RecordWindowT(QStringLiteral("frmTeste_Item"))
{
    Ficha f;
    f.titulo = QStringLiteral("Cadastrar Item");
    f.tipo = QStringLiteral("Item");
    f.feminino = false;
    f.tabela = QStringLiteral("TT_ITEM");
    f.chave = QStringLiteral("COD_ITEM");
    f.perguntaExcluir = QStringLiteral("Deseja realmente excluir este Item?");
    // The item's parent window is resolved from frmTeste_Lista, the list that opens it.
    f.pai = paiDe<frmTeste_Lista>();
    declara(f);

    QFormLayout *cab = quadro(this, QStringLiteral("  Dono  "));
    txtCod = caixaCabecalho(this, QStringLiteral("txtCod"), 10);
    txtToponimia = caixaCabecalho(this, QStringLiteral("txtToponimia"), 180);
    txtCodItem = caixaCabecalho(this, QStringLiteral("txtCodItem"));
    cab->addRow(QStringLiteral("Cód. dono:"), txtCod);
    cab->addRow(QStringLiteral("Toponímia:"), txtToponimia);
    cab->addRow(QStringLiteral("Cód. item"), txtCodItem);
    corpo()->addWidget(cab->parentWidget());

    QFormLayout *l = quadro(this, QStringLiteral("  Item  "));
    cbTipo = new LookupCombo(QStringLiteral("cbTipo"), LookupCombo::Digitavel, this);
    txtNome = caixaTexto(this, QStringLiteral("txtNome"), 50);
    txtCota = caixaTexto(this, QStringLiteral("txtCota"), 6);
    txtQtd = caixaTexto(this, QStringLiteral("txtQtd"), 6);
    lblUnidade = new QLabel(QStringLiteral(" m"), this);
    cbCor = new LookupCombo(QStringLiteral("cbCor"), LookupCombo::Lista, this);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    l->addRow(QStringLiteral("Tipo* :"), cbTipo);
    l->addRow(QStringLiteral("Nome"), txtNome);
    l->addRow(QStringLiteral("Cota*"), txtCota);
    l->addRow(QStringLiteral("Quantidade"), txtQtd);
    l->addRow(lblUnidade);
    l->addRow(QStringLiteral("Cor:"), cbCor);
    l->addRow(chkAtivo);
    corpo()->addWidget(l->parentWidget());

    chaveEm(txtCodItem);
    // The owner key is read from the header box at save time; empty or non-numeric text gives
    // toLongLong's 0.
    valor(QStringLiteral("COD_DONO"), [this] { return db::Value(txtCod->text().toLongLong()); }).soNaInclusao();
    lookup(cbTipo, QStringLiteral("COD_TIPO"),
           QStringLiteral("SELECT COD_TIPO, DES_TIPO FROM TT_TIPO ORDER BY DES_TIPO COLLATE PTBR"), false)
        .obrigatorio(QStringLiteral("TIPO"));
    texto(txtNome, QStringLiteral("NOME"));
    decimal(txtCota, QStringLiteral("COTA")).obrigatorio(QStringLiteral("COTA"));
    // Because of the short-circuit, recusa runs only when the quantity exceeds 100. For example,
    // 100 passes and 101 is refused. Text that is not a number converts to 0 and passes.
    inteiro(txtQtd, QStringLiteral("QTD")).rotulo(lblUnidade).regra([this] {
        return txtQtd->text().toInt() <= 100 || recusa(txtQtd, QStringLiteral("QUANTIDADE acima do valor."));
    });
    lookup(cbCor, QStringLiteral("COD_COR"),
           QStringLiteral("SELECT COD_COR, DES_COR FROM TT_COR ORDER BY DES_COR COLLATE PTBR"), true);
    marca(chkAtivo, QStringLiteral("ATIVO"), QStringLiteral("S"), QStringLiteral("N"));
    cmdExtra = botaoExtra(QStringLiteral("cmdExtra"), QStringLiteral("E&xtra"), QStringLiteral("Extra do Item"));
    cmdSempre = botaoExtra(QStringLiteral("cmdSempre"), QStringLiteral("Se&mpre"), QStringLiteral("Sempre"), true);
}

// This runs on the same connection as the item's own statement and receives the saved row's key.
// With txtNome set to 'FALHA2', the TT_HIST CHECK aborts this second insert.
void frmTeste_Item::gravaExtra(db::Connection &cn, bool, qint64 chave)
{
    // A second statement of the same save.
    cn.exec(QStringLiteral("INSERT INTO TT_HIST (COD_ITEM, NOME) VALUES (?1, ?2)"), {chave, txtNome->text()});
}

frmTeste_Lista::frmTeste_Lista() : ListWindow(QStringLiteral("frmTeste_Lista"))
{
    Declaracao d;
    d.titulo = QStringLiteral("Item");
    d.tituloCabecalho = QStringLiteral("  Dono");
    d.tituloLista = QStringLiteral("  Item ");
    d.nomeGrid = QStringLiteral("MSF_Item");
    d.tipo = QStringLiteral("Item");
    d.nomeIncluir = QStringLiteral("cmdIncluirItem");
    d.dicaIncluir = QStringLiteral("Incluir novo Item");
    d.abrirUm = QStringLiteral("um item");
    d.colunas = {{QStringLiteral("Código"), 1080, 6}, {QStringLiteral("Tipo"), 4000, 2},
                 {QStringLiteral("Cota"), 1000, 2}};
    // The inner join on TT_TIPO drops any item whose COD_TIPO has no row there. The ?1 placeholder
    // restricts the list to one owner's items.
    d.consulta = QStringLiteral("SELECT a.COD_ITEM, b.DES_TIPO, a.COTA FROM TT_ITEM a, TT_TIPO b "
                                "WHERE a.COD_DONO = ?1 AND a.COD_TIPO = b.COD_TIPO ORDER BY a.COD_ITEM");
    d.registro = abridorDe<frmTeste_Item>();
    // Each pair names a header box of this list and a box of the record window: txtCodBrelvo pairs
    // with txtCod, and txtToponimia with itself.
    d.copiaCabecalho = {{QStringLiteral("txtCodBrelvo"), QStringLiteral("txtCod")},
                        {QStringLiteral("txtToponimia"), QStringLiteral("txtToponimia")}};
    // The record window's key box, txtCodItem, is the one bound by chaveEm in frmTeste_Item.
    d.caixaChave = QStringLiteral("txtCodItem");
    declara(d);
    txtCodBrelvo = cabecalho(QStringLiteral("txtCodBrelvo"), QStringLiteral("Cód. dono"), 10);
    txtToponimia = cabecalho(QStringLiteral("txtToponimia"), QStringLiteral("Toponímia"), 180);
}

void frmTeste_Lista::preencheCabecalho()
{
    // The header is copied from afloramentoAtual on each call: its code as a number and its
    // toponymy.
    const AfloramentoAtual c = afloramentoAtual();
    txtCodBrelvo->setText(QString::number(c.cod));
    txtToponimia->setText(c.toponimia);
}

// ---- frmTeste_Nota: the other choices ------------------------------------

frmTeste_Nota::frmTeste_Nota() : RecordWindowT(QStringLiteral("frmTeste_Nota"))
{
    Ficha f;
    f.titulo = QStringLiteral("Cadastrar Nota");
    f.tipo = QStringLiteral("Nota");
    f.tabela = QStringLiteral("TT_NOTA");
    f.chave = QStringLiteral("COD_NOTA");
    f.colunaDono = QStringLiteral("COD_DONO");
    // While donoFalha is set, asking for the owner throws instead of returning the static dono.
    f.dono = [] {
        if (donoFalha)
            throw std::runtime_error("dono");
        return db::Value(dono);
    };
    f.testeCarga = TesteCarga::PkNegativoNovo;
    f.limpaAoCarregar = true;
    f.cabecalhoAfloramentoAtual = false;
    f.botaoGravar = BotaoGravar::cmdOK;
    f.fraseGravar = frase::inclusao;
    f.perguntaExcluir = QStringLiteral("Deseja realmente excluir esta Nota?");
    f.aposExcluir = AposExcluir::FicaVazia;
    f.apagarEmEdicao = ApagarEmEdicao::Oculto;
    f.combos = Relato::suporte(frase::combosSuporte);
    f.focoAoEditar = true;
    f.novoOcultoNoRegistro = true;
    f.fraseTela = QStringLiteral("Ocorreu um erro na na tela ");
    f.dicaAlterar = QStringLiteral("Alterar ");
    // The parent is the first loaded window in this order: frmTeste_Lista3, then frmTeste_Lista2,
    // then the hub. The static_cast gives both arms of ?: the type Form*. When none of the three
    // is loaded, the result is null.
    f.pai = [] {
        if (Form *l3 = Forms::loaded<frmTeste_Lista3>())
            return l3;
        Form *l = Forms::loaded<frmTeste_Lista2>();
        return l ? l : static_cast<Form *>(Forms::loaded<frmTeste_Hub>());
    };
    declara(f);

    QFormLayout *l = quadro(this, QStringLiteral("  Nota  "));
    txtCodDono = caixaCabecalho(this, QStringLiteral("txtCodDono"));
    txtTexto = caixaTexto(this, QStringLiteral("txtTexto"), 100);
    cbCor = new LookupCombo(QStringLiteral("cbCor"), LookupCombo::Lista, this);
    l->addRow(QStringLiteral("Dono"), txtCodDono);
    l->addRow(QStringLiteral("Texto*"), txtTexto);
    l->addRow(QStringLiteral("Cor:"), cbCor);
    corpo()->addWidget(l->parentWidget());

    // COD_DONO reads the static dono directly, so donoFalha does not touch this value, only
    // f.dono.
    valor(QStringLiteral("COD_DONO"), [] { return db::Value(dono); }).soNaInclusao();
    // TEXTO is required, and vazioComoTexto is chained onto the same binding.
    texto(txtTexto, QStringLiteral("TEXTO")).obrigatorio(QStringLiteral("TEXTO")).vazioComoTexto();
    lookup(cbCor, QStringLiteral("COD_COR"),
           QStringLiteral("SELECT COD_COR, DES_COR FROM TT_COR ORDER BY DES_COR COLLATE PTBR"), true);
}

void frmTeste_Nota::reescreveCabecalho()
{
    // When falhaAoLimpar is off, this override does nothing; when it is on, it throws.
    if (falhaAoLimpar)
        throw std::runtime_error("cabeçalho");
}

frmTeste_Lista2::frmTeste_Lista2() : ListWindow(QStringLiteral("frmTeste_Lista2"))
{
    Declaracao d;
    d.titulo = QStringLiteral("Nota");
    d.nomeGrid = QStringLiteral("MSF_Nota");
    d.tipo = QStringLiteral("Nota");
    d.nomeIncluir = QStringLiteral("cmdIncluirNota");
    d.dicaIncluir = QStringLiteral("Incluir nova Nota");
    d.abrirUm = QStringLiteral("uma nota");
    d.larguraColuna0 = 200;
    d.colunas = {{QStringLiteral("Nº"), 1200, 6}, {QStringLiteral("Texto"), 5000, 2}};
    // This is the same owner-filtered query as frmTeste_Lista3 and the hub's notes list, so all
    // three show the same TT_NOTA rows for a given owner.
    d.consulta = QStringLiteral("SELECT COD_NOTA, TEXTO FROM TT_NOTA WHERE COD_DONO = ?1 ORDER BY COD_NOTA");
    d.registro = abridorDe<frmTeste_Nota>();
    // Lista2 opens the note window as Modal, while Lista3 uses AoLado. Together they cover both
    // ways of opening it.
    d.abertura = Abertura::Modal;
    d.semLinha = frase::selecioneGrid;
    d.erroMonta = Relato::erro(frase::montagemGrid);
    d.erroPreenche = Relato::suporte(frase::preenchimentoGrid);
    declara(d);
    txtCodDono = cabecalho(QStringLiteral("txtCodDono"), QStringLiteral("Dono"));
}

frmTeste_Lista3::frmTeste_Lista3() : ListWindow(QStringLiteral("frmTeste_Lista3"))
{
    Declaracao d;
    d.titulo = QStringLiteral("Notas");
    d.nomeGrid = QStringLiteral("MSF_Nota");
    d.tipo = QStringLiteral("Nota");
    d.nomeIncluir = QStringLiteral("cmdIncluirNota");
    d.abrirUm = QStringLiteral("uma nota");
    // Narrow enough for the note to stand beside it on the test screen.
    d.colunas = {{QStringLiteral("Nº"), 1200, 6}, {QStringLiteral("Texto"), 3000, 2}};
    d.consulta = QStringLiteral("SELECT COD_NOTA, TEXTO FROM TT_NOTA WHERE COD_DONO = ?1 ORDER BY COD_NOTA");
    d.registro = abridorDe<frmTeste_Nota>();
    d.abertura = Abertura::AoLado;
    d.semLinha = frase::selecioneGrid;
    // Only txtCodDono is carried from this list's header into the note window.
    d.copiaCabecalho = {{QStringLiteral("txtCodDono"), QStringLiteral("txtCodDono")}};
    declara(d);
    txtCodDono = cabecalho(QStringLiteral("txtCodDono"), QStringLiteral("Dono"));
}

// Each row index handed over is appended in order, repeats included, for a test to read back.
void frmTeste_Lista3::aoAbrirRegistro(Form &, int linha) { linhasAbertas << linha; }

// ---- frmTeste_Hub ---------------------------------------------------------

frmTeste_Hub::frmTeste_Hub() : HubWindow(QStringLiteral("frmTeste_Hub"), paiDe<frmTeste_Item>())
{
    // This list edits notes through frmTeste_Nota and names its own table and key, COD_NOTA in
    // TT_NOTA.
    Lista notas;
    notas.titulo = QStringLiteral(" Nota  ");
    notas.nomeGrid = QStringLiteral("MSF_Notas");
    notas.nomeIncluir = QStringLiteral("cmdNoAdd");
    notas.nomeExcluir = QStringLiteral("cmdNoDel");
    notas.colunas = {{QStringLiteral("Nº"), 700, 6}, {QStringLiteral("Texto"), 4430, 2}};
    notas.consulta = QStringLiteral("SELECT COD_NOTA, TEXTO FROM TT_NOTA WHERE COD_DONO = ?1 ORDER BY COD_NOTA");
    notas.tabela = QStringLiteral("TT_NOTA");
    notas.chave = QStringLiteral("COD_NOTA");
    notas.editor = abridorDe<frmTeste_Nota>();
    adicionaLista(notas);

    Lista unica;
    unica.titulo = QStringLiteral(" Única ");
    unica.nomeGrid = QStringLiteral("MSF_Unica");
    unica.nomeIncluir = QStringLiteral("cmdUnAdd");
    unica.nomeExcluir = QStringLiteral("cmdUnDel");
    // Here the Texto column gives only a title and a width, unlike the other column entries, which
    // also carry a third number.
    unica.colunas = {{QStringLiteral("Nº"), 700, 6}, {QStringLiteral("Texto"), 4430}};
    unica.consulta = QStringLiteral("SELECT COD_UNICA, TEXTO FROM TT_UNICA WHERE COD_DONO = ?1 ORDER BY COD_UNICA");
    unica.tabela = QStringLiteral("TT_UNICA");
    unica.chave = QStringLiteral("COD_UNICA");
    // This list is usable only when the hub's current owner has FLAG 'S' in any letter case. With
    // the seeded rows, owner 1 qualifies and owner 2 does not, because its NULL flag never equals
    // "S".
    unica.usavel = [] {
        const auto f = cnPrincipal.scalar(QStringLiteral("SELECT FLAG FROM TT_DONO WHERE COD_DONO = ?1"), {dono});
        return f && f->toString().toUpper() == QLatin1String("S");
    };
    unica.incluiSoVazia = true;
    unica.semLinhaExcluir = QStringLiteral("Selecione um item.");
    // After a TT_UNICA row is deleted, the TT_HIST rows whose COD_ITEM equals that deleted key are
    // removed too, on cnPrincipal.
    unica.excluiExtra = [](qint64 chave) {
        cnPrincipal.exec(QStringLiteral("DELETE FROM TT_HIST WHERE COD_ITEM = ?1"), {chave});
    };
    adicionaLista(unica);
}

void frmTeste_Hub::aoCarregar()
{
    // The title is built from the same static dono that chaveDono returns, so it follows whatever
    // owner a test set before loading.
    setWindowTitle(QStringLiteral(" Dono Nº ") + QString::number(dono));
}
