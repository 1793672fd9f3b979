// The party maker off the page's thread: a strict condition can take
// thousands of tries (some seconds), and the page stays usable meanwhile.
// Each message is an order; each answer the batch's {status, text, message}.
import createParty from "./chargen_party.js";

const maker = createParty();

self.onmessage = async ({ data: { id, order } }) => {
    try {
        const party = await maker;
        self.postMessage({ id, answer: JSON.parse(party.ccall("party_of", "string", ["string"], [JSON.stringify(order)])) });
    } catch (e) {
        self.postMessage({ id, error: String(e?.message ?? e) });
    }
};
