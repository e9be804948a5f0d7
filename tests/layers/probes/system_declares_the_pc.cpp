// The system reaching the PC by a declaration of its own, which no include path can stop.
namespace pc {
class Pc;
Pc& Machine();
}  // namespace pc

void ReachesThePc() { (void)&pc::Machine(); }
