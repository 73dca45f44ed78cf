/*
 * Starts a child process with posix_spawnp, passes its output through a pipe to a callback, and
 * waits for it to end. The caller's thread is blocked throughout, and the callback runs on it. A
 * separate lookup walks PATH to tell whether a program can be run.
 */
#include "esegui.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char **environ;

bool esegui(const std::vector<std::string> &argomenti, const std::function<void(std::string_view)> &uscita)
{
    if (argomenti.empty())
        return false;
    int tubo[2];
    // Close-on-exec keeps the pipe's own descriptors out of the program; the copy made on
    // descriptor 1 does not inherit the flag.
    if (pipe2(tubo, O_CLOEXEC) != 0)
        return false;

    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
    if (uscita)
        posix_spawn_file_actions_adddup2(&azioni, tubo[1], 1);
    else
        posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);

    std::vector<char *> argv;
    for (const std::string &a : argomenti)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    // The parent must drop its write end, or read would never report the end of the output.
    close(tubo[1]);
    if (rc != 0) {
        close(tubo[0]);
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(tubo[0], buffer, sizeof buffer);
        if (n > 0 && uscita)
            uscita(std::string_view(buffer, size_t(n)));
        else if (n == 0 || (n < 0 && errno != EINTR))
            break;
    }
    close(tubo[0]);
    int stato = 0;
    // Reaps the child, trying again when a signal interrupts the wait. A child killed by a signal
    // counts as failure.
    while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}

bool disponibile(const std::string &programma)
{
    const char *path = std::getenv("PATH");
    std::stringstream cartelle(path ? path : "/usr/bin:/bin");
    std::string cartella;
    while (std::getline(cartelle, cartella, ':')) {
        if (!cartella.empty() && access((cartella + "/" + programma).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}
