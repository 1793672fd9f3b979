// The generators in a web page: the page says which one to run.
#include "programs/driver.h"
#include "rules/profile.h"
#include "platform/pc.h"
#include "platform/web/web_host.h"

namespace {

const gen::GenotypeProfile& profile_for(int program) {
    switch (program) {
    case 1: return gen::altergen_profile();
    case 2: return gen::beastgen_profile();
    default: return gen::humangen_profile();
    }
}

}  // namespace

int main() {
    web::WebHost host;
    pc::Pc pc(host);
    gen::run_generator(profile_for(web::requested_program()), pc);
}
