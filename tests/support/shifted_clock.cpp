// Loaded into the test server's processes (LD_PRELOAD), it moves their clock of the calendar by the seconds
// written in the file that SHOP_TEST_CLOCK_SHIFT names, read at each reading of the clock, so that a test
// sets a running server's clock ahead and puts it right again. The clocks that measure intervals are left
// alone.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace {

long long shift() {
    static const char* const file = std::getenv("SHOP_TEST_CLOCK_SHIFT");
    if (!file) return 0;
    const int shift_file = open(file, O_RDONLY | O_CLOEXEC);
    if (shift_file < 0) return 0;
    char written[32];
    const ssize_t size = read(shift_file, written, sizeof written - 1);
    close(shift_file);
    if (size <= 0) return 0;
    written[size] = '\0';
    return std::strtoll(written, nullptr, 10);
}

template <typename Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int clock_gettime(clockid_t clock, timespec* moment) {
    static auto* const clock_gettime_of_the_system = real<int(clockid_t, timespec*)>("clock_gettime");
    const int result = clock_gettime_of_the_system(clock, moment);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) moment->tv_sec += shift();
    return result;
}

int gettimeofday(timeval* __restrict moment, void* __restrict zone) {
    static auto* const gettimeofday_of_the_system = real<int(timeval*, void*)>("gettimeofday");
    const int result = gettimeofday_of_the_system(moment, zone);
    if (result == 0) moment->tv_sec += shift();
    return result;
}

time_t time(time_t* moment) {
    timespec now{};
    (void)clock_gettime(CLOCK_REALTIME, &now);
    if (moment) *moment = now.tv_sec;
    return now.tv_sec;
}
}
