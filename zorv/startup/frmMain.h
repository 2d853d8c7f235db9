#pragma once
// The main window: the outcrop list of the user's base sheet and the
// searches, the manual, the export gate and the exit with backups.

#include "CopiasSeguranca.h"
#include "Form.h"
#include "JanelaPrincipal.h"

#include <QDateTime>
#include <functional>

class Grid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmMain : public Form, public ComGrid {
    Q_OBJECT
public:
    frmMain();

    QWidget *picButtons;
    QPushButton *cmdCadastrarAfloramento;
    QPushButton *cmdExporta;
    QPushButton *cmdAjuda;
    QPushButton *cmdSair;
    QGroupBox *fraPesquisa;
    QLabel *Label1;
    QLineEdit *txtCCusto;
    QLabel *Label2;
    QLineEdit *txtPesqAflo;
    QPushButton *cmdPesquisar;
    QPushButton *cmdLocalizarTudo;
    QGroupBox *fraAfloramentos;
    QLabel *Label3;
    Grid *MSF_Afloramento;

    // The outcrop window calls both, in this order, before showing this
    // window again: the list is rebuilt by the rule of the last list.
    void MONTA_GRID() override;
    void PREENCHE_GRID() override;

    void cmdCadastrarAfloramento_Click();
    void cmdExporta_Click();
    void cmdAjuda_Click();
    void cmdSair_Click();
    void cmdPesquisar_Click();
    void cmdLocalizarTudo_Click();
    void MSF_Afloramento_DblClick();

    // 1 after a search, 0 after "Localizar Tudo", -1 after the load.
    int modoPesquisa() const { return intModoPesquisa; }

    // The clock of the backup names; tests replace it.
    static inline std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

    static inline const QString kCaption = QStringLiteral("Ostrandel - Zorv - Aplicativo Brelvo versão 4.2.2");
    static inline const QString kMsgPesquisaVazia = QStringLiteral("Digite o número do centro de custo ou afloramento.");
    static inline const QString kMsgEscolha = QStringLiteral("Escolha um afloramento.");
    static inline const QString kMsgCentroCusto = QStringLiteral("O campo Centro de Custo só aceita números.");
    static inline const QString kMsgAfloramentoIndisponivel = QStringLiteral(
        "O cadastro de afloramentos ainda não está disponível nesta versão do aplicativo.");
    static inline const QString kFalhaRede = QStringLiteral(
        "Uma falha de rede pode ter causado este problema. Uma nova atualização será realizada na próxima execução.");
    static inline const QString kAjudaIndisponivel = QStringLiteral(
        "O manual do sistema não está disponível devido ao insucesso da última atualização.\n\n") + kFalhaRede;
    static inline const QString kSemLeitorPdf = QStringLiteral(
        "É necessário um leitor de arquivos PDF para abrir a ajuda do sistema.\n\n"
        "Visite o site de um fabricante de leitores de PDF, como https://okular.kde.org, "
        "e instale o programa para poder abrir o manual.");
    // Where the manual is, for a reader installed by hand: said after the
    // box's text when the file is there (its path in the platform's form).
    static inline const QString kLocalManual = QStringLiteral("\n\nO manual do sistema está em %1.");
    static inline const QString kManualAusente = QStringLiteral(
        "O manual do sistema não foi encontrado. Uma atualização incompleta do sistema pode ter causado este "
        "problema. Uma nova atualização será realizada na próxima execução.");
    static inline const QString kExportacaoIndisponivel = QStringLiteral(
        "A exportação de dados não está disponível devido ao insucesso da última atualização.\n\n") + kFalhaRede;
    static inline const QString kRegional = QStringLiteral(
        "As preferências de opções regionais e de idioma devem estar com o valor \"Português (Brasil)\" caso "
        "necessite importar os dados diretamente no ArcGis.\n\n"
        "O separador decimal deverá ser \",\" e o símbolo de agrupameto de dígitos deverá ser \".\" "
        "(Exemplo: 1.452,28).");
    static inline const QString kFraseCopia = QStringLiteral(
        "Ocorreu um erro na cópia de segurança dos bancos de dados.");
    // Leaving: the window's text while the copies are made (the file and
    // how far), the question when another user keeps a file locked, and the
    // warnings of a damaged file (the file, then its copy or the backup
    // folder) or an empty one.
    static inline const QString kTextoCopiando = QStringLiteral(
        "Fazendo as cópias de segurança dos bancos de dados: %1 (%2%)");
    static inline const QString kCopiaEmUso = QStringLiteral(
        "O banco de dados %1 está em uso por outro usuário ou programa, e a sua cópia de segurança não "
        "pôde ser feita.\n\nClique em OK para tentar novamente ou em Cancelar para sair sem esta cópia.");
    static inline const QString kCopiaDanificada = QStringLiteral(
        "O banco de dados %1 está danificado. A cópia de segurança do que ele ainda contém foi gravada "
        "em %2, com um nome que a marca como danificada. Procure o suporte.");
    static inline const QString kCopiaImpossivel = QStringLiteral(
        "O banco de dados %1 está danificado e não pôde ser copiado. As cópias de segurança dos bancos de "
        "dados estão na pasta %2.");
    static inline const QString kCopiaVazia = QStringLiteral(
        "O banco de dados %1 está vazio (não contém nenhuma tabela) e não foi copiado. As cópias de "
        "segurança anteriores ficam na pasta backup.");
    // How long each copy waits for a file another user keeps locked; tests shorten it.
    static inline int esperaCopiaMs = kEsperaCopiaMs;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
    // Not by the title bar while the copies are made.
    bool podeDescarregar() override { return !m_copiando; }

private:
    void ajustaTamanhos();
    void abreAfloramento(qint64 pk, bool existente);
    void fazCopiasSeguranca();
    void mostraCopiando(const QString &texto);

    QLabel *lblCopias = nullptr; // made when leaving
    bool m_copiando = false;

    int intModoPesquisa = -1;
};
