// The page's side of the game, run before it starts: options from the URL's
// query, the settings folder kept in the browser's storage, the host that
// answers the game's host calls, message boxes, and sound started by the
// first touch (browsers let a page play sound only after a gesture).

// ?seed=1&analytics-url=... becomes --seed 1 --analytics-url ...
Module.arguments = [];
for (const [key, value] of new URLSearchParams(location.search)) {
    Module.arguments.push('--' + key);
    if (value !== '') Module.arguments.push(value);
}

Module.pageNote = (text) => {
    const note = document.getElementById('note');
    if (note) {
        note.textContent = text;
        note.hidden = false;
    }
};

// Storage unavailable (private mode, quota): the game plays on, said once.
let storageLost = false;
const loseStorage = (why) => {
    if (storageLost) return;
    storageLost = true;
    console.warn('cubbynestling: progress cannot be kept (' + why + ')');
    Module.pageNote('Progress cannot be kept in this browser.');
};

// Pushed, not assigned: the asset pack's loader is queued here too.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
    FS.mkdir('/persist');
    if (!window.indexedDB) {
        loseStorage('no IndexedDB');  // the folder stays in memory
        return;
    }
    try {
        FS.mount(IDBFS, {}, '/persist');
    } catch (e) {
        loseStorage(e);
        return;
    }
    addRunDependency('persist');
    FS.syncfs(true, (error) => {
        if (error) loseStorage(error);
        removeRunDependency('persist');
    });
});

// Called after every settings flush. One copy to the browser's storage at a
// time; a flush during a copy is copied right after it.
let persisting = false;
let persistAgain = false;
Module.persisted = 0;
Module.persistFiles = () => {
    if (storageLost) return;
    if (persisting) {
        persistAgain = true;
        return;
    }
    persisting = true;
    FS.syncfs(false, (error) => {
        persisting = false;
        if (error) {
            loseStorage(error);
        } else {
            Module.persisted++;
        }
        if (persistAgain) {
            persistAgain = false;
            Module.persistFiles();
        }
    });
};

// The host of the phone app, as the desktop's: every call is accepted and logged.
Module.hostCall = (call) => {
    console.log('cubbynestling host: ' + call.class + '.' + call.method + '(' +
                call.args.join(', ') + ')');
    return true;
};

Module.showMessage = (title, text) => {
    console.log('cubbynestling message: ' + title + ': ' + text);
    Module.pageNote(title + ': ' + text);
};

// SDL's audio calls this with the Web Audio context it makes. The context starts
// suspended; the first gesture (a touch ending, a click, a key) resumes it.
// Until then the mixer is not asked for samples, so no sound is lost.
let audioContext = null;
// eslint-disable-next-line no-unused-vars
function autoResumeAudioContext(context) {
    audioContext = context;
}
const gestures = ['touchend', 'mousedown', 'keydown'];
const startSound = () => {
    const context = audioContext;
    if (!context) return;
    context.resume().then(() => {
        if (context.state !== 'running') return;
        for (const type of gestures) document.removeEventListener(type, startSound, true);
    });
};
for (const type of gestures) document.addEventListener(type, startSound, true);
Module.soundState = () => audioContext ? audioContext.state : 'none';

Module.canvas = document.getElementById('canvas');
Module.canvas.addEventListener('webglcontextlost', (event) => event.preventDefault());
Module.setStatus = (text) => {
    const status = document.getElementById('status');
    if (status) status.textContent = text;
};
