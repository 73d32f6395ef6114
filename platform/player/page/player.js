// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the program's current movie. The program calls lumetra.play() with no arguments; what
// to play comes from movie.json, so no address is ever part of script or markup.
"use strict";

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
    publicPath: "ruffle/",
    polyfills: false,
    autoplay: "on",
    unmuteOverlay: "hidden",
    splashScreen: false,
    preloader: false,
    letterbox: "on",
    scale: "showAll",
    quality: "high",
    contextMenu: "on",
    allowFullscreen: false,
    allowNetworking: "all",
    preferredRenderer: "canvas",
    warnOnUnsupportedContent: false,
    showSwfDownload: false,
    logLevel: "error",
};

const lumetra = {
    player: null,
    volume: 1,

    async play() {
        const response = await fetch("movie.json");
        const state = await response.json();
        if (this.player) {
            this.player.remove();
            this.player = null;
        }
        if (!state.movie)
            return;
        const player = window.RufflePlayer.newest().createPlayer();
        this.player = player;
        player.addEventListener("loadedmetadata", () => {
            player.volume = this.volume; // the runtime takes a volume only once it runs
            console.info("lumetra:playing " + state.generation);
        });
        document.getElementById("stage").appendChild(player);
        try {
            await player.load({ url: state.movie });
        } catch (error) {
            console.error("lumetra:failed " + state.generation + " " + error);
        }
    },

    pause() {
        if (this.player)
            this.player.pause();
    },

    resume() {
        if (this.player)
            this.player.play();
    },

    setVolume(volume) {
        this.volume = volume;
        if (this.player)
            this.player.volume = volume;
    },
};
