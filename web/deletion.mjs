// Deleting with a way back: a character deleted from the list goes from view
// at once, and from the store only when its "Undo" has run out (or the page
// is left), so that undoing it needs nothing of the store.
export const UNDO_SECONDS = 10;

export class PendingDeletions {
    // remove(id): deletes from the store, the one call that does; failed(id,
    // error): the store refused.
    constructor(remove, failed) {
        this.remove = remove;
        this.failed = failed;
        this.pending = new Map();   // id -> timer
        window.addEventListener("pagehide", () => this.finishAll());
    }

    has(id) {
        return this.pending.has(id);
    }

    delete(id) {
        if (this.pending.has(id)) return;
        this.pending.set(id, setTimeout(() => this.finish(id), UNDO_SECONDS * 1000));
    }

    undo(id) {
        clearTimeout(this.pending.get(id));
        this.pending.delete(id);
    }

    finish(id) {
        if (!this.pending.has(id)) return;
        clearTimeout(this.pending.get(id));
        this.pending.delete(id);
        try {
            const done = this.remove(id);
            done?.catch?.((e) => this.failed(id, e));
        } catch (e) {
            this.failed(id, e);
        }
    }

    finishAll() {
        for (const id of [...this.pending.keys()]) this.finish(id);
    }
}
