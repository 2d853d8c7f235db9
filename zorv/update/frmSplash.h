#pragma once
// The animated splash of the post-update steps: the animation, the status
// line and the FTP client through which the steps fetch their files. Shown
// until the login window has refreshed the lookup tables.

#include "BaseSplash.h"
#include "platform/Ftp.h"

#include <functional>
#include <memory>

class QMovie;

class frmSplash : public BaseSplash {
    Q_OBJECT
public:
    frmSplash();
    ~frmSplash() override;

    // The number of the file now downloading (set by the steps).
    static inline int file = 0;

    QLabel *QProGIF1 = nullptr;

    // The client of the update server, created and connected by the load
    // step when the server's version is due; nullptr otherwise or after
    // desconecta().
    ClienteFtp *ftp() const { return m_ftp.get(); }
    bool conectado() const { return m_ftp && m_conectado; }
    // Creates the client (once) and logs in. The answer is conectado().
    bool conecta();
    void desconecta();

    // The progress handler of a transfer: the status line of the running
    // step ("v.4.2 - Baixando arquivo 3 de 5 (40%)"); 4.2.2 leaves it.
    void ftp_GetProgress(int pctDone);
    // A transfer's progress in bytes, handed to ftp_GetProgress as a share.
    ClienteFtp::Progresso progresso();

    // (Re)loads images/aguarde_splash.gif into QProGIF1 and starts it.
    void carregaAnimacao();

    // Waiting look: empty status behind the other controls, the animation
    // 200 twips lower.
    void modoEspera();

protected:
    void Form_Load() override;

private:
    std::unique_ptr<ClienteFtp> m_ftp;
    bool m_conectado = false;
    bool m_emEspera = false;
    QMovie *m_animacao = nullptr;
};

// The progress text of a step at pctDone % of file; empty for a step that
// shows none (4.2.2).
QString textoProgressoSplash(const QString &versao, int arquivo, int pctDone);
