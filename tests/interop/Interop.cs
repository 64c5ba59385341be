// Writes and reads our three save records with the .NET BinaryFormatter, so
// the tests can check that our codec and a real one agree field for field.
//
//   Interop.exe write DIR   writes settings.gsv, progress.gsv, map-default.gsv, map-turrets.gsv
//   Interop.exe read FILE   prints the object in FILE, one member per line
//   Interop.exe bench FILE N [ROUNDS]
//                           times N reads of FILE from memory and N writes of
//                           the object read, over ROUNDS rounds (default 7)
//                           after one untimed warm-up round; prints the
//                           median nanoseconds per read and per write
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class SettingsFormat {
  public bool soundon;
  public float soundvolume;
  public string loadedlanguage;
  public string version;
  public float buttonsize;
}

[Serializable]
public class CampaignFormat {
  public int tutorialStars;
  public int stars;
  public int mapAmount;
  public bool[] completedLevels;
  public bool[] solvedLevels;
  public int[] mapMovementRecords;
  public int[] mapShotsRecords;
  public string[] mapRecordsPlayerNames;
}

[Serializable]
public class MapFormat {
  public int mapID;
  public int sizeX;
  public int sizeY;
  public int[] grounds;
  public int[] walls;
  public int[] blocks;
  public int[] tanks;
  public int[] turretInfo1;
  public int[] turretInfo2;
  public int[] turretInfo3;
  public int[] turretInfo4;
  public bool campaignmap;
  public int starsAmount;
  public bool completed;
  public bool skipped;
  public bool infinitegas;
  public bool infiniteenergy;
  public int startinggas;
  public int startingenergy;
  public int maxgas;
  public int maxenergy;
  public int victorytype;
  public string mapauthor;
  public string[] MAP_NAME;
  public string[] MAP_HINT;
  public int difficulty;
  public bool mapsolved;
  public int mapRecordMovement;
  public int mapRecordShoots;
  public string mapRecordPlayerName;
}

// Our files name their own library; the classes live here whatever it says.
sealed class LocalBinder : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    return typeof(LocalBinder).Assembly.GetType(typeName, true);
  }
}

static class Interop {
  static void Save(string path, object o) {
    using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, o);
  }

  static MapFormat DefaultMap() {
    var m = new MapFormat();
    m.mapID = 1; m.sizeX = 10; m.sizeY = 10;
    m.grounds = new int[100]; m.walls = new int[100]; m.blocks = new int[100]; m.tanks = new int[100];
    m.tanks[0] = 1;
    m.turretInfo1 = new int[0]; m.turretInfo2 = new int[0]; m.turretInfo3 = new int[0]; m.turretInfo4 = new int[0];
    m.infinitegas = true; m.infiniteenergy = true; m.victorytype = 2;
    m.mapauthor = "-";
    m.MAP_NAME = new string[] { "-", "-" };
    m.MAP_HINT = new string[] { "-", "-" };
    m.mapRecordPlayerName = "";
    return m;
  }

  static void Write(string dir) {
    var s = new SettingsFormat();
    s.soundon = true; s.soundvolume = -20.5f; s.loadedlanguage = "Português"; s.version = "0.1.0"; s.buttonsize = 0.75f;
    Save(Path.Combine(dir, "settings.gsv"), s);

    var c = new CampaignFormat();
    c.tutorialStars = 4; c.stars = 11; c.mapAmount = 1000;
    c.completedLevels = new bool[1000]; c.solvedLevels = new bool[1000];
    c.mapMovementRecords = new int[1000]; c.mapShotsRecords = new int[1000];
    c.mapRecordsPlayerNames = new string[1000];
    c.completedLevels[3] = true; c.mapMovementRecords[3] = 42; c.mapShotsRecords[3] = -1;
    Save(Path.Combine(dir, "progress.gsv"), c);

    Save(Path.Combine(dir, "map-default.gsv"), DefaultMap());

    var t = DefaultMap();
    t.mapID = 9; t.sizeX = 12; t.sizeY = 10;
    t.grounds = new int[120]; t.walls = new int[120]; t.blocks = new int[120]; t.tanks = new int[120];
    t.grounds[27] = 2; t.walls[5] = 21; t.blocks[6] = 15; t.tanks[13] = 11;
    t.tanks[65] = 5; t.tanks[98] = 4;
    t.turretInfo1 = new int[] { 1, 0 }; t.turretInfo2 = new int[] { 2, 1 };
    t.turretInfo3 = new int[] { 0, 1 }; t.turretInfo4 = new int[] { 1, 2 };
    t.campaignmap = true; t.starsAmount = 3; t.completed = true; t.skipped = true;
    t.infinitegas = false; t.startinggas = 12; t.maxgas = 30; t.victorytype = 1;
    string shared = new string(new char[] { 'P', 'o', 'n', 't', 'e' });
    t.mapauthor = null;
    t.MAP_NAME = new string[] { shared, shared };
    t.MAP_HINT = new string[] { null, "Olá" };
    t.difficulty = 4; t.mapsolved = true; t.mapRecordMovement = 31; t.mapRecordShoots = 2;
    t.mapRecordPlayerName = shared;
    Save(Path.Combine(dir, "map-turrets.gsv"), t);
  }

  static string Text(string s) {
    if (s == null) return "null";
    var sb = new StringBuilder("\"");
    foreach (byte b in Encoding.UTF8.GetBytes(s)) sb.Append(b.ToString("x2"));
    return sb.Append('"').ToString();
  }

  static string Dump(object v) {
    if (v == null) return "null";
    if (v is bool) return (bool)v ? "true" : "false";
    if (v is int) return ((int)v).ToString();
    if (v is float) return "f" + BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
    if (v is string) return Text((string)v);
    var a = v as Array;
    var sb = new StringBuilder("[");
    for (int i = 0; i < a.Length; i++) {
      if (i > 0) sb.Append(',');
      var e = a.GetValue(i);
      sb.Append(e == null ? "null" : (e is string ? Text((string)e) : Dump(e)));
    }
    return sb.Append(']').ToString();
  }

  static int Read(string path) {
    object o;
    using (var s = File.OpenRead(path)) {
      var f = new BinaryFormatter();
      f.Binder = new LocalBinder();
      o = f.Deserialize(s);
    }
    Console.Out.NewLine = "\n";
    Console.WriteLine("class=" + o.GetType().Name);
    foreach (var field in o.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
      Console.WriteLine(field.Name + "=" + Dump(field.GetValue(o)));
    return 0;
  }

  static double Median(List<double> xs) {
    xs.Sort();
    int n = xs.Count;
    return n % 2 == 1 ? xs[n / 2] : (xs[n / 2 - 1] + xs[n / 2]) / 2;
  }

  // The same formatter and memory streams serve every pass, so that what is
  // timed is the formatter itself, not file access or set-up. The types are
  // bound the formatter's own way (faster than through LocalBinder), which
  // needs this assembly to be the library our files name: build it as
  // Gridbeam.exe.
  static int Bench(string path, int n, int rounds) {
    byte[] bytes = File.ReadAllBytes(path);
    var f = new BinaryFormatter();
    var input = new MemoryStream(bytes, false);
    var output = new MemoryStream(bytes.Length * 2);
    object o = f.Deserialize(input);
    var reads = new List<double>();
    var writes = new List<double>();
    for (int round = 0; round <= rounds; round++) {
      var watch = Stopwatch.StartNew();
      for (int k = 0; k < n; k++) {
        input.Position = 0;
        o = f.Deserialize(input);
      }
      double read = watch.Elapsed.TotalMilliseconds * 1e6 / n;
      watch.Restart();
      for (int k = 0; k < n; k++) {
        output.SetLength(0);
        f.Serialize(output, o);
      }
      double write = watch.Elapsed.TotalMilliseconds * 1e6 / n;
      if (round == 0) continue;  // warm-up: the JIT compiles on the first pass
      reads.Add(read);
      writes.Add(write);
    }
    Console.Out.NewLine = "\n";
    Console.WriteLine("bytes=" + bytes.Length + " written=" + output.Length);
    Console.WriteLine("read_ns=" + Median(reads).ToString("F1", System.Globalization.CultureInfo.InvariantCulture));
    Console.WriteLine("write_ns=" + Median(writes).ToString("F1", System.Globalization.CultureInfo.InvariantCulture));
    return 0;
  }

  static int Main(string[] args) {
    if (args.Length >= 3 && args.Length <= 4 && args[0] == "bench") {
      int n = int.Parse(args[2]);
      int rounds = args.Length == 4 ? int.Parse(args[3]) : 7;
      if (n < 1 || rounds < 1) { Console.Error.WriteLine("N and ROUNDS must be at least 1"); return 2; }
      return Bench(args[1], n, rounds);
    }
    if (args.Length == 2 && args[0] == "write") { Write(args[1]); return 0; }
    if (args.Length == 2 && args[0] == "read") return Read(args[1]);
    Console.Error.WriteLine("usage: Interop.exe write DIR | read FILE | bench FILE N [ROUNDS]");
    return 2;
  }
}
