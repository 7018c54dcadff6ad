-- The heads of the parts issues, the parts returned from repairs, the purchase and sales orders, stock-taking,
-- the appointments and the operators' own column captions.

-- A parts issue: its yw_code is that of the repair order it serves; the lines are KWT_qxqp_repair_lingliao_detail.
create table KWT_qxqp_repair_lingliao_main (
    xh int identity primary key,
    yw_code varchar(20) not null,
    rq datetime,               -- issued
    khmc varchar(60),          -- customer
    llr varchar(20)            -- who drew the parts
);

create index issues_by_order on KWT_qxqp_repair_lingliao_main (yw_code);

-- Parts given back from a repair, by the repair order's number.
create table KWT_qxqp_repair_tuiliao_main (
    xh int identity primary key,
    yw_code varchar(20) not null,
    rq datetime,
    khmc varchar(60),
    tlr varchar(20)            -- who gave them back
);

create table KWT_qxqp_repair_tuiliao_detail (
    xh int identity primary key,
    yw_code varchar(20) not null,
    pjbm varchar(50),
    pjmc varchar(60),
    cd varchar(60),
    cx varchar(60),
    sl decimal(18,4),
    je decimal(18,4),
    cb decimal(18,4),          -- unit cost
    zt varchar(20),
    ck varchar(60),
    dw varchar(10),
    ssj decimal(18,4)
);

create index returns_by_order on KWT_qxqp_repair_tuiliao_detail (yw_code);

-- Purchase orders to suppliers. sh is 1 once audited; zt says how far the order is delivered; dj is the deposit.
create table KWT_qxqp_qipei_JH_order_main (
    xh int identity primary key,
    yw_code varchar(20) not null unique,
    gysbh varchar(20),
    gys varchar(60),
    zd_date datetime,          -- ordered
    ys_date datetime,          -- to be delivered
    ck varchar(60),
    cgr varchar(20),           -- buyer
    czr varchar(10),           -- operator
    shr varchar(20),           -- auditor
    sh int,
    dj decimal(18,2),
    zt varchar(20)
);

-- sssl is what has arrived; by_4 the discount; by_5 the day the line counts in the purchase summary.
create table KWT_qxqp_qipei_JH_order_detail (
    xh int identity primary key,
    yw_code varchar(20) not null,
    pjbm varchar(50),
    pjmc varchar(60),
    gg varchar(50),            -- 规格: the part's size or grade
    dw varchar(20),
    sl decimal(18,2),
    sssl decimal(18,2),
    dj decimal(18,2),
    je decimal(18,2),
    by_4 decimal(18,4),
    by_5 datetime
);

create index purchase_order_lines_by_order on KWT_qxqp_qipei_JH_order_detail (yw_code);

-- Sales orders of parts to customers; je is the deposit, zje the order's total.
create table KWT_qxqp_qipei_XS_baojia_main (
    xh int identity primary key,
    yw_code varchar(20) not null unique,
    khbh varchar(20),
    khmc varchar(60),
    rq datetime,
    jh_date datetime,          -- to be delivered
    je decimal(18,2),
    czr varchar(10),
    zje decimal(18,2),
    sh int
);

-- kdj is the billed unit price, ssj the list price; sssl what has arrived.
create table KWT_qxqp_qipei_XS_baojia_detail (
    xh int identity primary key,
    yw_code varchar(20) not null,
    pjbm varchar(20),
    pjmc varchar(60),
    gg varchar(50),
    ck varchar(60),
    cx varchar(60),
    dw varchar(10),
    sl decimal(18,2),
    ssj decimal(18,2),
    kdj decimal(18,2),
    je decimal(18,2),
    zk decimal(18,4),
    sssl decimal(18,2)
);

create index sales_order_lines_by_order on KWT_qxqp_qipei_XS_baojia_detail (yw_code);

-- Stock-taking: what the books said and what was counted, one row per part and count.
create table KWT_qxqp_qipei_KC_pandian_detail (
    xh int identity primary key,
    yw_code varchar(20) not null,
    pd_date datetime,
    ck varchar(60),
    pjbm varchar(30),
    pjmc varchar(60),
    dw varchar(10),
    zmsl decimal(12,2),        -- on the books
    spsl decimal(12,2),        -- counted
    dj decimal(12,2)           -- unit cost
);

-- Appointments: a car booked to come in at jc_date; xszt 1 once approved. Nothing here is a repair yet.
create table KWT_qxqp_bjd_repair_main (
    xh int identity primary key,
    yw_code varchar(20) not null unique,
    yw_date datetime,
    cp varchar(20),
    cz varchar(60),
    cx varchar(60),
    jcr varchar(20),
    gzk varchar(20),
    fdjhm varchar(60),
    cjhm varchar(60),
    jc_date datetime,
    xllb varchar(20),
    gjwg_date datetime,
    gjxlfy decimal(18,4),
    gjljfy decimal(18,4),
    jclc varchar(20),
    dw varchar(200),
    yl varchar(20),
    khdz varchar(60),
    lxr varchar(60),
    lxdh varchar(60),
    js_date datetime,
    cc_date datetime,
    jsfs varchar(20),
    zje decimal(18,4),
    ysje decimal(18,4),
    yj decimal(18,4),
    clfzj decimal(18,4),
    clzk decimal(18,4),
    clcb decimal(18,4),
    fjfzj decimal(18,4),
    fjfzk decimal(18,4),
    bz varchar(200),
    llzt varchar(10),
    jsd_id varchar(20),        -- the repair order it became
    xszt int
);

create index appointments_by_arrival on KWT_qxqp_bjd_repair_main (jc_date);

-- The operators' captions for the column headings of the stock and purchase reports: the heading's name and
-- what it should read.
create table sys_column (
    xh int identity primary key,
    column_c varchar(60),
    newname varchar(60)
);
