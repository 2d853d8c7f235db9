// Stand-in for Zorv in the updater's tests: records each start in
// inicios.txt beside it, with the mark its own file ends with.
//   (no argument)   record the start and end
//   --espera        record the start and wait until ended
//   --ignora-term   as --espera, but ignore the request to end
//   --versao        print the mark and end (is this a Zorv that starts?)

#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string marca()
{
    std::ifstream f("/proc/self/exe", std::ios::binary);
    const std::string dados((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::string::size_type p = dados.rfind("\nMARCA:");
    if (p == std::string::npos || dados.size() - p > 80)
        return "original";
    std::string m = dados.substr(p + 7);
    while (!m.empty() && (m.back() == '\n' || m.back() == '\r'))
        m.pop_back();
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string modo = argc > 1 ? argv[1] : "";
    if (modo == "--versao") {
        std::cout << marca() << std::endl;
        return 0;
    }
    std::string pasta = argv[0];
    const std::string::size_type barra = pasta.rfind('/');
    pasta = barra == std::string::npos ? "." : pasta.substr(0, barra);
    {
        std::ofstream log(pasta + "/inicios.txt", std::ios::app);
        log << marca() << ' ' << getpid() << '\n';
    }
    if (modo == "--ignora-term")
        std::signal(SIGTERM, SIG_IGN);
    if (modo == "--espera" || modo == "--ignora-term") {
        for (;;)
            pause();
    }
    return 0;
}
